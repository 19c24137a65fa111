// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_list.h"
#include "tests/common/temp_dir.h"
#include "training/answer_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using Strings = std::vector<std::string>;

// An answer text as the loader hands it out: the fields on their lines, CR LF between them.
std::string AnswerText(const std::string& answer, const std::string& accepted,
                       const std::string& rejected) {
    std::string text = "Ответ: " + answer;
    // An empty field leaves out its label as well, so such a case has no «Зачёт:» line at all.
    if (!accepted.empty()) {
        text += "\r\nЗачёт: " + accepted;
    }
    if (!rejected.empty()) {
        text += "\r\nНезачёт: " + rejected;
    }
    // The closing comment stands right behind the last field, so a reader that ran past that field
    // would pull these words into a form and fail the cases.
    return text + "\r\nКомментарий: вопрос придуман для проверки.";
}

// One row of kProposals. The first three texts after the reason are joined by AnswerText into an
// answer as a package holds it; the typed text is then judged against the key read from it.
struct ProposalCase {
    // Printed when the row fails, as the rows have no other name.
    const char* why;
    const char* answer;
    const char* accepted; // «Зачёт:», empty for none
    const char* rejected; // «Незачёт:», empty for none
    const char* typed;
    Proposal expected;
};

// Gives the enumerator as text, so that a failed comparison prints a word and not a number.
const char* Name(Proposal proposal) {
    switch (proposal) {
    case Proposal::Taken:
        return "Taken";
    case Proposal::Similar:
        return "Similar";
    // Leaves the switch for the shared return below, which also gives the function a value on
    // every path. Without a default label, compilers can warn when a new enumerator is not handled
    // here.
    case Proposal::NotTaken:
        break;
    }
    return "NotTaken";
}

// Short names for the last column of the table below.
constexpr Proposal T = Proposal::Taken;
constexpr Proposal S = Proposal::Similar;
constexpr Proposal N = Proposal::NotTaken;

// Spelling differences that do not count come first, then refused forms, typos and instructions.
// One slip a word is forgiven from five letters on: «Лении» for «Ленин» is Similar, «Мапс» for
// «Марс» is not. A wrong, missing or extra letter or a swap of neighbours is one slip; «Мендилеав»
// has two and fails. Each long word has its own allowance, so «Хрусталная тфелька» passes as
// Similar. Digits get none: 10001 is not 10000. Words may change places, but none may be added or
// left out unless it stands in brackets.
const ProposalCase kProposals[] = {
    {"the answer itself", "Ворона.", "", "", "ворона", T},
    {"letter case and the full stop", "Эйфелева башня.", "", "", "ЭЙФЕЛЕВА БАШНЯ", T},
    {"ё in the package, е typed", "Королёв.", "", "", "Королев", T},
    {"е in the package, ё typed", "Ежик в тумане.", "", "", "Ёжик в тумане", T},
    {"guillemets in the package", "«Мастер и Маргарита».", "", "", "мастер и маргарита", T},
    {"straight quotes typed", "Тихий Дон.", "", "", "\"Тихий Дон\"", T},
    {"punctuation on both sides", "Мир, труд, май.", "", "", "мир труд май!", T},
    {"hyphen in the package, space typed", "Санкт-Петербург.", "", "", "санкт петербург", T},
    {"hyphens and spaces mixed", "Ростов-на-Дону.", "", "", "Ростов на-Дону", T},
    {"a long dash between the words", "Жан-Поль Сартр.", "", "", "Жан — Поль Сартр", T},
    {"extra and no-break spaces", "Чёрный квадрат.", "", "", "  чёрный \u00A0 квадрат  ", T},
    {"word order", "Кирилл и Мефодий.", "", "", "Мефодий и Кирилл", T},
    {"a duplet's parts in another order", "селен; гелий.", "", "", "гелий, селен", T},
    {"a duplet typed with its numbers", "селен; гелий.", "", "", "1) селен 2) гелий", T},
    {"a number typed as the answer is no item number", "1.", "", "", "1.", T},
    {"an optional first name left out", "[Ярослав] Гашек.", "", "", "Гашек", T},
    {"an optional first name written", "[Ярослав] Гашек.", "", "", "Ярослав Гашек", T},
    {"parentheses are optional too", "(Ярослав) Гашек.", "", "", "гашек", T},
    {"one of two optional parts", "[Граф] Лев [Николаевич] Толстой.", "", "", "Лев Толстой", T},
    {"the other optional part", "[Граф] Лев [Николаевич] Толстой.", "", "",
     "Лев Николаевич Толстой", T},
    {"only the optional part", "[Ярослав] Гашек.", "", "", "Ярослав", N},
    {"a stress mark in the package", "За\u0301мок.", "", "", "замок", T},
    {"a stress mark typed", "Мука.", "", "", "му\u0301ка", T},
    {"й typed as и and a combining breve", "Лев Толстой.", "", "", "Лев Толсто\u0438\u0306", T},
    {"an apostrophe of another kind", "Д'Артаньян.", "", "", "Д’Артаньян", T},
    {"an apostrophe left out", "Д'Артаньян.", "", "", "Дартаньян", T},
    {"initials as written", "А. С. Пушкин.", "", "", "А.С. Пушкин", T},
    {"initials are not optional", "А. С. Пушкин.", "", "", "Пушкин", N},
    {"an abbreviation in small letters", "ООН.", "", "", "оон", T},
    {"Latin words", "Deus ex machina.", "", "", "deus ex machina", T},
    {"an alternative of «Зачёт»", "Рэтт.", "Рет.", "", "Рет", T},
    {"the second of alternatives split by ';'", "Луна.", "Селена; спутник Земли.", "",
     "Спутник земли", T},
    {"alternatives split by commas", "Телеграмма.", "телеграф, депеша.", "", "депеша", T},
    {"a form of «Незачёт»", "Хрустальная туфелька.", "хрустальный башмачок.", "туфля.", "туфля", N},
    {"«Незачет» inside the «Зачет» paragraph", "Рэтт.", "Рет. Незачет: Ред.", "", "Ред", N},
    {"the alternative before the inline «Незачет»", "Рэтт.", "Рет. Незачет: Ред.", "", "Рет", T},
    {"a refused form wins over an optional part", "[Красная] Шапочка.", "", "Шапочка.", "шапочка",
     N},
    {"a refused form refused in any case and order", "Пётр Первый.", "", "Первый Пётр.",
     "первый петр", N},
    {"a refused form that a typo away from the answer", "Эйнштейн.", "", "Эйзенштейн.",
     "Эйзенштейн", N},
    {"a typo of a refused form is no typo of the answer", "Эйнштейн.", "", "Эйзенштейн.",
     "Эйзенштеин", N},
    {"one letter wrong", "Менделеев.", "", "", "Менделеав", S},
    {"one letter missing", "Лобачевский.", "", "", "Лобачевскй", S},
    {"one letter too many", "Аристотель.", "", "", "Аристоттель", S},
    {"two neighbours swapped", "Шекспир.", "", "", "Шекспри", S},
    {"two letters wrong in one word", "Менделеев.", "", "", "Мендилеав", N},
    {"a five-letter word forgives a typo", "Ленин.", "", "", "Лении", S},
    {"a four-letter word does not", "Марс.", "", "", "Мапс", N},
    {"a missing letter of a short word", "Рэтт.", "", "", "Рэт", N},
    {"a typo in one word of two, in another order", "Эйфелева башня.", "", "", "башня Эйфилева", S},
    {"a typo in each of two long words", "Хрустальная туфелька.", "", "", "Хрусталная тфелька", S},
    {"a typo in a word of a «Зачёт» form", "Хрустальная туфелька.", "хрустальный башмачок.", "",
     "хрустальный башмачек", S},
    {"a typo in the long word beside a short one", "Блок.", "Александр Блок.", "", "Алекандр Блок",
     S},
    {"a typo in the short word beside a long one", "Блок.", "Александр Блок.", "", "Александр Блек",
     N},
    {"a typo in a Latin word", "Deus ex machina.", "", "", "deus ex machna", S},
    {"a typo and a word too many", "Гагарин.", "", "", "Юрий Гагарен", N},
    {"numbers are not typos", "1812.", "", "", "1813", N},
    {"long numbers are not typos either", "10000.", "", "", "10001", N},
    {"a word too many", "Гагарин.", "", "", "Юрий Гагарин", N},
    {"a word too few", "Эйфелева башня.", "", "", "башня", N},
    {"another word", "Хрустальная туфелька.", "", "", "хрустальная сандалия", N},
    {"«По смыслу» is no form", "Кутузов.", "По смыслу.", "", "по смыслу", N},
    {"«Точный ответ» is no form", "Кутузов.", "Точный ответ.", "", "точный ответ", N},
    {"an instruction after a form is no form", "Кутузов.", "Михаил Илларионович; в любом падеже.",
     "", "в любом падеже", N},
    {"the form before an instruction is", "Кутузов.", "Михаил Илларионович; в любом падеже.", "",
     "михаил илларионович", T},
    {"an instruction in brackets is no optional part", "Солнце.", "Светило [в любой форме].", "",
     "светило", T},
    {"an instruction sentence after initials", "Кутузов.", "М. И. Кутузов. В любом порядке.", "",
     "Кутузов М И", T},
    {"an instruction after a one-letter word", "Витамин С. Точный ответ.", "", "", "витамин С", T},
    {"nothing typed", "Ворона.", "", "", "", N},
    {"only punctuation typed", "Ворона.", "", "", "?!…", N},
    {"the word «зачет» in an answer", "Зачетная книжка.", "", "", "зачетная книжка", T},
};

TEST(ProposeMark, ProposesWhatTheAnswerAndItsFieldsAccept) {
    for (const ProposalCase& c : kProposals) {
        // The key is read from whole text rather than filled in by hand, so each row checks the
        // splitting into fields together with the comparison. A failure can come from either step.
        const AnswerKey key = AnswerKeyOfText(AnswerText(c.answer, c.accepted, c.rejected));
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare
        // addresses.
        EXPECT_STREQ(Name(ProposeMark(key, c.typed)), Name(c.expected))
            << c.why << ": «" << c.typed << "» against «" << c.answer << "»";
    }
}

// One row of kKeys: an answer text and the three lists that must be read from it. Unlike
// ProposalCase it holds the raw text, so that labels, line ends and missing parts can vary.
struct KeyCase {
    const char* why;
    const char* text;
    // The answer comes first, then the alternatives of «Зачёт» in their order, without the closing
    // full stop. A form given twice is listed once: «Рэтт» with «Зачет: Рэтт; Рет» gives two
    // forms, not three.
    Strings accepted;
    // Filled from a «Незачёт» label on its own line or from one inside the «Зачёт» paragraph.
    Strings rejected;
    // Instructions to the reader, such as «По смыслу», in the order they stand and without their
    // brackets. They are kept apart because typing one must not count as an answer.
    Strings notes;
};

// Item numbers go only where they count up a list: «1. селен;» and «2. гелий.» become the single
// form «селен; гелий», while «1812. Бородино» keeps its year. Line breaks inside a field turn into
// one space. The full stops of «А. С. Пушкин» do not split the form, but the one after the surname
// does, and «Точный ответ» behind it becomes a note. Optional brackets that do not pair up stay in
// the form as plain characters, and labels with nothing behind them give empty lists.
const KeyCase kKeys[] = {
    {"the loader's labels of a 4s package",
     "Ответ: хрустальная туфелька\r\nЗачёт: хрустальный башмачок\r\nНезачёт: туфля\r\n"
     "Комментарий: речь о сказке.\r\nАвтор: Анна Зорина",
     {"хрустальная туфелька", "хрустальный башмачок"},
     {"туфля"},
     {}},
    {"the labels without ё, as plain packages write them",
     "Ответ: Рэтт.\r\nЗачет: Рет.\r\nНезачет: Ред.\r\nИсточник: придумано для проверки.",
     {"Рэтт", "Рет"},
     {"Ред"},
     {}},
    {"the question database's «Незачет» inside «Зачет»",
     "Ответ: Рэтт.\r\nЗачет: Рэтт; Рет. Незачет: Ред.\r\nКомментарий: три написания.",
     {"Рэтт", "Рет"},
     {"Ред"},
     {}},
    {"a duplet's numbered parts are one form",
     "Ответ:\r\n1. селен;\r\n2. гелий.\r\n",
     {"селен; гелий"},
     {},
     {}},
    {"a blitz's numbers in one line",
     "Ответ: 1. Уран; 2. Венера; 3. Марс.",
     {"Уран; Венера; Марс"},
     {},
     {}},
    {"a year before a full stop is no item number",
     "Ответ: 1812. Бородино.",
     {"1812. Бородино"},
     {},
     {}},
    {"an answer going on on the next line",
     "Ответ: конец\r\nистории.\r\nЗачёт: финал.",
     {"конец истории", "финал"},
     {},
     {}},
    {"instructions go to the notes",
     "Ответ: Кутузов.\r\nЗачёт: Михаил Илларионович. По смыслу; в любом падеже.",
     {"Кутузов", "Михаил Илларионович"},
     {},
     {"По смыслу", "в любом падеже"}},
    {"an instruction in brackets of the answer",
     "Ответ: Гашек [в любой форме].",
     {"Гашек"},
     {},
     {"в любой форме"}},
    {"initials do not end a sentence",
     "Ответ: Пушкин.\r\nЗачёт: А. С. Пушкин. Точный ответ.",
     {"Пушкин", "А. С. Пушкин"},
     {},
     {"Точный ответ"}},
    {"a comment's «незачет:» refuses nothing",
     "Ответ: ворона.\r\nКомментарий: на турнире было так: незачет: галка.",
     {"ворона"},
     {},
     {}},
    {"the labels some editors write instead",
     "Ответ: Кутузов.\r\nПринимается: светлейший князь.\r\nНе принимается: Багратион.",
     {"Кутузов", "светлейший князь"},
     {"Багратион"},
     {}},
    {"instructions of other kinds",
     "Ответ: Байкал.\r\nЗачёт: с упоминанием озера. Достаточно слова «Байкальское».",
     {"Байкал"},
     {},
     {"с упоминанием озера", "Достаточно слова «Байкальское»"}},
    {"blank lines above an answer without its word",
     "\r\n\r\nворона\r\nгалка",
     {"ворона галка"},
     {},
     {}},
    {"labels with nothing after them", "Ответ:\r\nЗачет:\r\nНезачет: Незачет:", {}, {}, {}},
    {"brackets left open or closed alone",
     "Ответ: ((Гашек]\r\nЗачёт: ) Швейк [",
     {"((Гашек]", ") Швейк ["},
     {},
     {}},
    {"nothing at all", "", {}, {}, {}},
    {"an answer word of the reader's own", "Решение: ворона.", {"ворона"}, {}, {}},
    {"a stress mark before an inline label",
     "Ответ: за\u0301мок.\r\nЗачет: кре\u0301пость. Незачет: дворец.",
     {"за\u0301мок", "кре\u0301пость"},
     {"дворец"},
     {}},
};

TEST(AnswerKeyOf, FindsTheFormsTheRefusedFormsAndTheInstructions) {
    for (const KeyCase& c : kKeys) {
        const AnswerKey key = AnswerKeyOfText(c.text);
        // The vectors are compared element by element, so a form out of place or listed twice
        // fails as much as a missing one.
        EXPECT_EQ(key.accepted, c.accepted) << c.why;
        EXPECT_EQ(key.rejected, c.rejected) << c.why;
        EXPECT_EQ(key.notes, c.notes) << c.why;
    }
}

// What the reader sees as a form must be taken when typed as shown, and a refused form
// refused: the forms are kept in a shape the comparison reads back.
TEST(AnswerKeyOf, KeepsEveryFormSoThatTypingItAsShownGivesItsProposal) {
    // Keys from both tables are gathered, so a row added to either one is checked here too,
    // without any expectation written for it.
    std::vector<AnswerKey> keys;
    for (const KeyCase& c : kKeys) {
        keys.push_back(AnswerKeyOfText(c.text));
    }
    for (const ProposalCase& c : kProposals) {
        keys.push_back(AnswerKeyOfText(AnswerText(c.answer, c.accepted, c.rejected)));
    }
    for (const AnswerKey& key : keys) {
        // The refused forms take the place of the accepted ones, with nothing refused. Taken from
        // this key therefore means that the text matches a refused form.
        const AnswerKey refusing{key.rejected, {}, {}};
        for (const std::string& form : key.accepted) {
            // A form can be accepted and refused at once: «Пётр Первый» with «Первый Пётр» refused
            // has the same words in another order. The refusal wins, so NotTaken is expected there
            // and Taken for the other forms.
            const bool alsoRefused = ProposeMark(refusing, form) == Proposal::Taken;
            EXPECT_EQ(ProposeMark(key, form), alsoRefused ? Proposal::NotTaken : Proposal::Taken)
                << form;
        }
        for (const std::string& form : key.rejected) {
            // Similar would be a failure too: a refused form close to an accepted one, as
            // «Эйзенштейн» is to «Эйнштейн», must not be offered as a typo.
            EXPECT_EQ(ProposeMark(key, form), Proposal::NotTaken) << form;
        }
        for (const std::string& note : key.notes) {
            // Only Taken is ruled out here; the check lets Similar pass, unlike the one for
            // refused forms.
            EXPECT_NE(ProposeMark(key, note), Proposal::Taken) << note;
        }
    }
}

TEST(AnswerKeyOf, ReadsTheFieldsOfLoadedPackages) {
    // Declared before the three lists, so it is destroyed after them.
    const testing::TempDir dir;
    CQuestionList fourS;
    // ASSERT and not EXPECT, as GetItem(0) below needs a question that was loaded. In this format
    // '!' begins the answer, '=' an accepted form, '!=' a refused one and '/' the comment, and the
    // loaded text must bring each to its own list.
    ASSERT_TRUE(fourS.Load(dir.Write("kubok.4s", "## Тур 1\n\n"
                                                 "? Кто написал «Похождения Швейка»?\n"
                                                 "! (Ярослав) Гашек\n"
                                                 "= Гашек Ярослав\n"
                                                 "!= Чапек\n"
                                                 "/ Чешский писатель.\n")));
    const AnswerKey four = AnswerKeyOf(fourS.GetItem(0));
    // The brackets stay in the form as the reader sees it; only the comparison treats what is
    // inside them as optional.
    EXPECT_EQ(four.accepted, (Strings{"(Ярослав) Гашек", "Гашек Ярослав"}));
    EXPECT_EQ(four.rejected, Strings{"Чапек"});
    // Taken from «(Ярослав) Гашек» with the first name left out; the second form alone would want
    // both words.
    EXPECT_EQ(ProposeMark(four, "гашек"), Proposal::Taken);
    EXPECT_EQ(ProposeMark(four, "Чапек"), Proposal::NotTaken);

    CQuestionList plain;
    // «Незачет:» follows on the same line as «Зачет:», so the accepted form must end at the full
    // stop before it.
    ASSERT_TRUE(plain.Load(dir.Write("trenirovka.txt", "Вопрос 1.\n"
                                                       "Что растёт корнями вверх?\n"
                                                       "Ответ: сосулька.\n"
                                                       "Зачет: ледяная сосулька. Незачет: лёд.\n"
                                                       "Комментарий: загадка.\n")));
    const AnswerKey text = AnswerKeyOf(plain.GetItem(0));
    EXPECT_EQ(text.accepted, (Strings{"сосулька", "ледяная сосулька"}));
    // Cut out of the middle of the line: neither the label nor the full stop belongs to the form.
    EXPECT_EQ(text.rejected, Strings{"лёд"});

    // The question database's own XML, with its «Незачет» inside the pass criteria and a
    // criterion wrapped over two lines.
    CQuestionList database;
    // The raw string keeps the line break between «Рэтт» and «Батлер», which must come out as one
    // space in «капитан Рэтт Батлер». The «Незачет:» within the comments must add nothing to the
    // refused forms.
    ASSERT_TRUE(database.Load(dir.Write("baza.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<tournament>
  <Title>Кубок проверки</Title>
  <tour>
    <Title>Тур 1</Title>
    <question>
      <Number>1</Number>
      <Question>Как звали капитана, которого сыграл Кларк Гейбл?</Question>
      <Answer>Рэтт [Батлер].</Answer>
      <PassCriteria>Рет; капитан Рэтт
Батлер. Незачет: Ред.</PassCriteria>
      <Comments>Незачет: ничего не значит в комментарии.</Comments>
    </question>
  </tour>
</tournament>
)")));
    const AnswerKey xml = AnswerKeyOf(database.GetItem(0));
    EXPECT_EQ(xml.accepted, (Strings{"Рэтт [Батлер]", "Рет", "капитан Рэтт Батлер"}));
    EXPECT_EQ(xml.rejected, Strings{"Ред"});
    // One letter away from «Рэтт Батлер», but the slip is in a word of four letters, which is too
    // short to be forgiven.
    EXPECT_EQ(ProposeMark(xml, "Ретт Батлер"), Proposal::NotTaken);
    // Taken although the case and the order of the words differ from the form.
    EXPECT_EQ(ProposeMark(xml, "батлер рэтт"), Proposal::Taken);
}

TEST(NormalizeAnswer, GivesOneTextToAnswersWrittenAlike) {
    // Both texts are normalized and the results compared, so a row says whether two spellings fall
    // together, not what they become. Typos must stay apart: «Гашек» and «Гашик» give different
    // texts, since forgiving a slip is left to ProposeMark.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Эйфелева башня", "  «башня, ЭЙФЕЛЕВА!» ", true},
        {"Ёжик", "ежик", true},
        {"Санкт-Петербург", "санкт петербург", true},
        {"за\u0301мок", "замок", true},
        {"Гашек", "Гашик", false},
        {"1812", "1813", false},
        {"", "?!", true},
        {"1. Уран; 2. Венера", "уран, венера", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeAnswer(c.a) == NormalizeAnswer(c.b), c.same) << c.a << " / " << c.b;
    }
    // The result itself: lower case, one space between words. The first row above wants one text
    // for both word orders, so the order of the result cannot simply be the typed one.
    EXPECT_EQ(NormalizeAnswer("Башня ЭЙФЕЛЕВА"), "башня эйфелева");
    // A dash alone leaves nothing, just as "?!" equals empty text above; an answer made only of
    // punctuation counts as not typed.
    EXPECT_EQ(NormalizeAnswer(" — "), "");
}

} // namespace
} // namespace halvestine
