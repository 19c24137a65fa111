// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Packages as players have them: every encoding and line end, the heading forms of real
// packages, numbered questions, tours and the 4s format.

#include "core/question_list.h"
#include "docx_files.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::Contents;
using testing::Encode;
using testing::Join;
using testing::LoadBytes;
using testing::Package;
using testing::TempDir;

// ---- One package in every encoding and line-end form ------------------------------

// Only characters that every code page holds.
const std::vector<std::string> kSmallPackage = {
    "Кубок двора, осень",
    "",
    "Вопрос 1. Что ёж носит на спине?",
    "Ответ: иголки.",
    "Комментарий: и яблоки, если повезёт.",
    "",
    "Тур 2",
    "Редактор: Пётр Сидоров",
    "",
    "Вопрос 2.",
    "Сколько ног у паука?",
    "Ответ: восемь.",
};

// What a correct load shows, whatever the line ends of the input. The introduction puts CR LF
// before each of its lines, so the title and the blank line after it become "\r\n" + title +
// "\r\n". The blank line after the first question's comment stays at the end of that answer, while
// the tour line and its editor move down to open the second question's text.
const Package kSmallPackageTexts = {
    "\r\nКубок двора, осень\r\n",
    {
        {"Вопрос 1. Что ёж носит на спине?",
         "Ответ: иголки.\r\nКомментарий: и яблоки, если повезёт.\r\n"},
        {"Тур 2\r\nРедактор: Пётр Сидоров\r\n\r\nВопрос 2.\r\nСколько ног у паука?",
         "Ответ: восемь."},
    },
};

// One row of the encoding table. The encoding serves three times: to make the bytes, as the result
// that detection has to report, and as the choice made by hand.
struct EncodingCase {
    const char* name;
    TextEncoding encoding;
    const char* mark; // UTF-8 text put in front, encoded with the rest
};

// One way of ending lines. The list must hold at least one entry, because Lay takes an index
// modulo its size.
struct LineEndCase {
    const char* name;
    std::vector<const char*> ends; // used in turn after each line
};

// Joins the lines with the ends of the given form. The last line gets no end, so the expected last
// answer closes without a CR LF.
std::string Lay(const std::vector<std::string>& lines, const LineEndCase& form) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) {
            // The ends repeat in a cycle. With CR LF, LF, LF the lines at index 0, 3, 6 and 9 of
            // the small package end in CR LF and the others in LF, so a blank line is met right
            // after a CR LF as well as between two LFs.
            text += form.ends[i % form.ends.size()];
        }
    }
    return text;
}

// Crosses eight encodings with four line-end forms and loads each of the 32 byte strings twice,
// first by detection and then with the encoding named. Both ways must give kSmallPackageTexts, so
// a loader change that suits one form and upsets another shows here with the names of both.
TEST(PackageEncodingTest, EveryEncodingAndLineEndGivesTheSameTexts) {
    // A row with a mark expects the same encoding value as the row without it, as the mark is no
    // encoding of its own. UTF-16 LE without a mark has to be told from the bytes of the text
    // alone.
    const std::vector<EncodingCase> encodings = {
        {"Windows-1251", TextEncoding::Windows1251, ""},
        {"UTF-8", TextEncoding::Utf8, ""},
        {"UTF-8 with a mark", TextEncoding::Utf8, "\uFEFF"},
        {"UTF-16 LE with a mark", TextEncoding::Utf16Le, "\uFEFF"},
        {"UTF-16 BE with a mark", TextEncoding::Utf16Be, "\uFEFF"},
        {"UTF-16 LE without a mark", TextEncoding::Utf16Le, ""},
        {"KOI8-R", TextEncoding::Koi8R, ""},
        {"CP866", TextEncoding::Cp866, ""},
    };
    const std::vector<LineEndCase> forms = {
        {"LF", {"\n"}},
        {"CR LF", {"\r\n"}},
        {"bare CR", {"\r"}},
        {"CR LF and LF mixed", {"\r\n", "\n", "\n"}},
    };
    for (const auto& encoding : encodings) {
        for (const auto& form : forms) {
            // The checks below carry no message of their own; this trace adds the encoding and the
            // line-end form to each failure inside the loop body.
            SCOPED_TRACE(std::string(encoding.name) + ", " + form.name);
            // The mark is joined on before encoding, so U+FEFF comes out as EF BB BF, FF FE or FE
            // FF according to the encoding. None of it may reach the introduction, whose expected
            // text starts with CR LF and the title.
            const std::string bytes =
                Encode(std::string(encoding.mark) + Lay(kSmallPackage, form), encoding.encoding);
            TempDir dir;
            CQuestionList list;
            // No options are passed, so the list has to find the encoding itself. The assertion
            // ends the whole test on a failed load, since the checks after it would have nothing
            // to compare.
            ASSERT_TRUE(list.Load(dir.Write("package.txt", bytes)));
            EXPECT_EQ(list.GetEncoding(), encoding.encoding);
            EXPECT_EQ(Contents(list), kSmallPackageTexts);
            // The same bytes read in the encoding chosen by hand.
            LoadOptions chosen;
            chosen.encoding = encoding.encoding;
            // Rows with a mark pass here too, so the mark has to be dropped even when the encoding
            // is given and nothing needs detecting.
            EXPECT_EQ(LoadBytes(bytes, chosen), kSmallPackageTexts);
        }
    }
}

// The accents are separate U+0301 characters and must stay so, not be merged or dropped. The emoji
// lies above U+FFFF and takes a surrogate pair in UTF-16, which has to come back as one character.
// The line end that closes the text adds no blank line to the answer.
TEST(PackageEncodingTest, CharactersOutsideTheCodePagesShowExactly) {
    const std::string text = "Вопрос 1. Где ударе\u0301ние в слове «ґанок»? Ї, є, ў, і, é, ñ.\n"
                             "Ответ: на первом сло\u0301ге 😀\n";
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        EXPECT_EQ(LoadBytes(Encode("\uFEFF" + text, encoding)),
                  (Package{"",
                           {{"Вопрос 1. Где ударе\u0301ние в слове «ґанок»? Ї, є, ў, і, é, ñ.",
                             "Ответ: на первом сло\u0301ге 😀"}}}))
            << EncodingName(encoding);
    }
}

TEST(PackageEncodingTest, AChosenEncodingIsReadEvenWhereDetectionWouldDifferFromIt) {
    const std::string bytes = Encode("Вопрос 1\nОтвет: да", TextEncoding::Windows1251);
    // The bytes are Windows-1251 on purpose. The choice must win over what the bytes suggest, even
    // though the result is unreadable.
    LoadOptions koi8;
    koi8.encoding = TextEncoding::Koi8R;
    TempDir dir;
    CQuestionList list;
    ASSERT_TRUE(list.Load(dir.Write("p.txt", bytes), koi8));
    EXPECT_EQ(list.GetEncoding(), TextEncoding::Koi8R);
    EXPECT_EQ(list.GetCount(), 0); // the heading words are not there in KOI8-R
    // Builds the expected text by the same misreading: the letters become Windows-1251 bytes, and
    // those bytes are then read as KOI8-R.
    const auto asKoi8 = [](const char* utf8) {
        return DecodeText(Encode(utf8, TextEncoding::Windows1251), TextEncoding::Koi8R);
    };
    // With no heading recognised, both lines fall into the introduction, each after a CR LF,
    // though the input had a bare LF between them.
    EXPECT_EQ(list.GetIntroduction(), "\r\n" + asKoi8("Вопрос 1") + "\r\n" + asKoi8("Ответ: да"));
}

// ---- Heading forms and the text that looks like them -----------------------------

struct HeadingCase {
    // The exact line under test. It returns unchanged in the expected text, so leading blanks and
    // invisible characters must survive even where the line is taken for a heading.
    std::string line; // UTF-8
    bool heading;
    // Defaults to true; the rows with U+FEFF and U+200B set it to false, as that code page has
    // neither. The no-break space does exist there, so its row runs in both encodings.
    bool windows1251 = true; // whether Windows-1251 can hold the line
};

// A line after an answer: a question heading opens a second question.
TEST(HeadingTest, QuestionHeadingsAsRealPackagesWriteThemAndTheirLookAlikes) {
    // The word counts in either case, after leading blanks or invisible characters, and before a
    // number, a number sign, a bracket, a dash or a single letter. A following word of prose, as
    // in «Вопрос перед вами.», makes the line text, and so does a longer word such as «Вопросы». A
    // new form belongs here together with its nearest look-alike.
    const std::vector<HeadingCase> cases = {
        {"Вопрос 13. Текст вопроса", true},
        {"Вопрос 1: Текст вопроса", true},
        {"Вопрос 12 Текст без точки", true},
        {"Вопрос", true},
        {"Вопрос.", true},
        {"вопрос 2", true},
        {"ВОПРОС 3:", true},
        {"Вопрос № 5", true},
        {"Вопрос №5.", true},
        {"Вопрос№5", true},
        {"Вопрос N 7.", true},
        {"Вопрос 4 (дуплет).", true},
        {"Вопрос (блиц):", true},
        {"Вопрос — про реку", true},
        {"Вопрос Б.", true},
        {"Разминочный вопрос.", true},
        {"Нулевой вопрос", true},
        {"РАЗМИНОЧНЫЙ ВОПРОС", true},
        {" \tВопрос 3", true},
        {"\u00A0Вопрос 3", true},
        {"\uFEFFВопрос 3", true, false},
        {"\u200BВопрос 3", true, false},
        {"Вопросы тестировали: Иванов, Петров.", false},
        {"вопроса.", false},
        {"Вопрос перед вами.", false},
        {"Вопрос на засыпку: что это?", false},
        {"Вопросительный знак стоит в конце.", false},
        {"Разминочный тур окончен.", false},
        {"1. Вопрос", false},
        {"Вопр", false},
    };
    for (const auto& c : cases) {
        for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1251}) {
            if (encoding == TextEncoding::Windows1251 && !c.windows1251) {
                continue;
            }
            const std::string text = "Вопрос 1\nтекст\nОтвет: один\n" + c.line + "\nдальше";
            const Package got = LoadBytes(Encode(text, encoding));
            // For «вопрос 2» the expected package has two questions, the second made of that line
            // and «дальше». For «Вопрос перед вами.» it has one, and both lines stay in the first
            // answer.
            const Package expected =
                c.heading
                    ? Package{"",
                              {{"Вопрос 1\r\nтекст", "Ответ: один"}, {c.line + "\r\nдальше", ""}}}
                    : Package{"",
                              {{"Вопрос 1\r\nтекст", "Ответ: один\r\n" + c.line + "\r\nдальше"}}};
            EXPECT_EQ(got, expected) << "[" << c.line << "] in " << EncodingName(encoding);
        }
    }
}

// A line inside a question: an answer heading begins its answer.
TEST(HeadingTest, AnswerHeadingsAndTheirLookAlikes) {
    // Unlike the question word, the answer word also counts in the plural: «Ответы» and «Ответов:
    // три» are headings. One letter more, as in «Ответыт», makes it text, and so does a following
    // word of prose, as in «Ответ на это дал Пушкин.».
    const std::vector<HeadingCase> cases = {
        {"Ответ: да", true},
        {"Ответ.", true},
        {"Ответ", true},
        {"Ответы: да, нет", true},
        {"Ответ 2: да", true},
        {"ответ — да", true},
        {"ОТВЕТ: ДА", true},
        {"Ответов: три", true},
        {"Ответ Б", true},
        {"\u00A0Ответ: да", true},
        {"\tОтвет: да", true},
        {"Ответьте одним словом.", false},
        {"ответили, что это просто.", false},
        {"Ответственный за тур — Иванов.", false},
        {"Ответ на это дал Пушкин.", false},
        {"Ответы", true},
        {"Ответыт", false},
    };
    for (const auto& c : cases) {
        const std::string text = "Вопрос 1\nтекст\n" + c.line + "\nдальше";
        // A heading line belongs to the answer it opens and is kept there in full. A look-alike
        // leaves the question still open, so it and the line after it join the question's text.
        const Package expected =
            c.heading ? Package{"", {{"Вопрос 1\r\nтекст", c.line + "\r\nдальше"}}}
                      : Package{"", {{"Вопрос 1\r\nтекст\r\n" + c.line + "\r\nдальше", ""}}};
        EXPECT_EQ(LoadBytes(text), expected) << "[" << c.line << "]";
    }
}

// The words set in the options replace the defaults rather than add to them: «Вопрос 2» and the
// «Ответ:» line after it end up inside the first answer.
TEST(HeadingTest, TheHeadingWordsComeFromTheOptions) {
    LoadOptions words;
    words.questionWord = "Задание";
    // The blanks around the word are part of the test. «Решение:» must still be found, so they
    // cannot take part in the match.
    words.answerWord = " Решение ";
    const std::string text = "Задание 1. Сложите два и два.\nРешение: четыре.\n"
                             "Вопрос 2. Это текст.\nОтвет: и это текст.";
    EXPECT_EQ(LoadBytes(text, words),
              (Package{"",
                       {{"Задание 1. Сложите два и два.",
                         "Решение: четыре.\r\nВопрос 2. Это текст.\r\nОтвет: и это текст."}}}));
    // An empty word stands for its default.
    LoadOptions empty;
    empty.questionWord = "";
    empty.answerWord = " ";
    // A word that is blank once trimmed must not be used as it is, since an empty word would match
    // at the start of any line.
    EXPECT_EQ(LoadBytes("Вопрос 1\nОтвет: да", empty), (Package{"", {{"Вопрос 1", "Ответ: да"}}}));
    // Also where only the heading words tell the code page.
    for (const TextEncoding page : {TextEncoding::Windows1251, TextEncoding::Koi8R}) {
        // Capitals are the hard case. KOI8-R keeps its small letters where Windows-1251 has its
        // capitals, and the other way round, so these bytes read as Cyrillic letters in both pages
        // and the heading words have to settle it.
        EXPECT_EQ(LoadBytes(Encode("ВОПРОС 1\nОТВЕТ: ДА", page), empty),
                  (Package{"", {{"ВОПРОС 1", "ОТВЕТ: ДА"}}}));
    }
    // The words are looked for in the package's own encoding.
    EXPECT_EQ(LoadBytes(Encode(text, TextEncoding::Cp866), words).items.size(), 1u);
}

TEST(HeadingTest, AWordWithAZeroByteNeverReadsPastTheLine) {
    // A hand-edited settings file can hold any byte; the word then matches no heading, as
    // a word that the package does not use.
    LoadOptions zero;
    // The length is given because construction from a bare pointer would stop at the zero byte.
    // sizeof counts the literal's closing zero: six letters of two bytes each and one more make
    // 13, so the string is the word followed by a zero byte.
    zero.questionWord = std::string("Вопрос\0", sizeof("Вопрос"));
    LoadOptions unused;
    unused.questionWord = "Задание";
    // Each text ends exactly with the word, so a comparison of 13 bytes against that last line of
    // 12 would run over its end.
    for (const char* text : {"Вопрос", "Вступление\nВопрос", "Вопрос\nОтвет: да\nВопрос"}) {
        // The expected value is the result with a word that is absent from the text. This ties the
        // two cases together without spelling out the package.
        EXPECT_EQ(LoadBytes(text, zero), LoadBytes(text, unused)) << text;
    }
}

// ---- Numbered questions -------------------------------------------------------------

struct NumberedCase {
    const char* name;
    std::vector<std::string> lines;
    // Runs in step with the numbers below: the test adds one entry to each list for each question
    // shown.
    std::vector<std::string> questions; // each question's text
    std::vector<std::string> numbers;   // CurrentNumber of each
};

// After an answer, a line numbered one above the last question opens the next one. Before an
// answer it stays in the question, which is how the parts of a «Дуплет» survive.
TEST(NumberedTest, NumberedParagraphsThatContinueTheCountStartQuestions) {
    // In the first row the count stands at 2 when the sources come, so «1.» and «2.» stay in the
    // answer and «3.» opens a question. The count may begin above 1, as with 9 and 10, and a
    // skipped number such as 5 after 1 is text that leaves the count where it was, so «2.» still
    // follows. A tour header starts the count again, giving 1, 2, 1.
    const std::vector<NumberedCase> cases = {
        {"Word's numbered list, with a source list that does not continue the count",
         {"Пакет", "", "1.\tПервый вопрос?", "Ответ: один.", "2.\tВторой вопрос?", "Ответ: два.",
          "Источники:", "1. Книга.", "2. Сайт.", "3.\tТретий вопрос?", "Ответ: три."},
         {"1.\tПервый вопрос?", "2.\tВторой вопрос?", "3.\tТретий вопрос?"},
         {"1", "2", "3"}},
        {"a number alone, and a number with text",
         {"9.", "Текст девятого.", "Ответ: девять.", "", "10. Текст десятого.", "Ответ: десять."},
         {"9.\r\nТекст девятого.", "10. Текст десятого."},
         {"9", "10"}},
        {"numbered parts inside a question stay in it",
         {"1. Дуплет.", "1. Первая часть.", "2. Вторая часть.", "Ответ: 1. Да. 2. Нет."},
         {"1. Дуплет.\r\n1. Первая часть.\r\n2. Вторая часть."},
         {"1"}},
        {"a number that does not continue the count is text",
         {"1. Вопрос.", "Ответ: да.", "", "5. Просто строка.", "2. Вопрос два.", "Ответ: нет."},
         {"1. Вопрос.", "2. Вопрос два."},
         {"1", "2"}},
        {"numbers in parentheses",
         {"1) Кто?", "Ответ: я.", "2) Где?", "Ответ: там."},
         {"1) Кто?", "2) Где?"},
         {"1", "2"}},
        {"a list announced in the introduction stays there",
         {"Правила:", "1. Не шуметь.", "2. Не подсказывать.", "", "1. Первый вопрос.",
          "Ответ: да."},
         {"1. Первый вопрос."},
         {"1"}},
        {"the count starts again in each tour",
         {"Тур 1", "1. Первый.", "Ответ: а.", "2. Второй.", "Ответ: б.", "Тур 2", "1. Третий.",
          "Ответ: в."},
         {"Тур 1\r\n1. Первый.", "2. Второй.", "Тур 2\r\n1. Третий."},
         {"1", "2", "1"}},
        {"numbered questions after word headings",
         {"Вопрос 1. Первый.", "Ответ: а.", "", "2. Второй.", "Ответ: б."},
         {"Вопрос 1. Первый.", "2. Второй."},
         {"1", "2"}},
        {"a warm-up question stands outside the count",
         {"Разминочный вопрос.", "Текст.", "Ответ: а.", "", "1. Первый.", "Ответ: б."},
         {"Разминочный вопрос.\r\nТекст.", "1. Первый."},
         {"1", "1"}},
        {"a year opening a line of the introduction is no question",
         {"2026. Москва, осень.", "", "1. Первый.", "Ответ: а."},
         {"1. Первый."},
         {"1"}},
        {"an unnumbered heading counts by its place",
         {"Вопрос.", "Первый.", "Ответ: а.", "", "Источники:", "", "1. Книга.", "Вопрос.",
          "Второй.", "Ответ: б."},
         {"Вопрос.\r\nПервый.", "Вопрос.\r\nВторой."},
         {"1", "2"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(list.Load(dir.Write("p.txt", Join(c.lines, "\n"))));
        std::vector<std::string> questions;
        std::vector<std::string> numbers;
        // NextQuestion moves the list on and has to come first; CurrentNumber then speaks of the
        // question just returned.
        while (list.HasNext()) {
            questions.push_back(list.NextQuestion());
            numbers.push_back(list.CurrentNumber());
        }
        // Comparing whole lists also checks how many questions there are: a line wrongly taken for
        // a question makes the list longer, and one that is missed makes it shorter.
        EXPECT_EQ(questions, c.questions) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

// A package's numbering is its own: headed questions («Вопрос N») make numbered lines text,
// numbered questions («N.») make a «Вопрос:» line inside a question text, and a list that
// goes on within its paragraph keeps its items, whatever their numbers.
TEST(NumberedTest, APackagesOwnNumberingNeverSplitsAQuestion) {
    // In the first row the source «2. Потом сайт.» comes right after question 1, so the count
    // alone would open a question there; the «Вопрос N» headings around it forbid that. The last
    // two rows show that the style can change at a tour: a numbered warm-up comes before headed
    // questions, and a numbered tour follows a headed one, each with a count of its own.
    const std::vector<NumberedCase> cases = {
        {"a database export's source list, wrapped, whose item is the next number",
         {"Вопрос 1:", "Первый?", "", "Ответ: раз.", "",
          "Источник:", "   1. Сначала книга, название которой не уместилось", "   в одну строку.",
          "   2. Потом сайт.", "", "Вопрос 2:", "Второй?", "", "Ответ: два."},
         {"Вопрос 1:\r\nПервый?\r\n", "Вопрос 2:\r\nВторой?\r\n"},
         {"1", "2"}},
        {"numbered comments and sources of a headed package",
         {"Вопрос 1.", "Первый?", "Ответ: раз.", "Вопрос 2.", "Второй?", "Ответ: два.",
          "Комментарий:", "", "3. Третье замечание.", "", "Вопрос 3.", "Третий?", "Ответ: три."},
         {"Вопрос 1.\r\nПервый?", "Вопрос 2.\r\nВторой?", "Вопрос 3.\r\nТретий?"},
         {"1", "2", "3"}},
        {"a «Вопрос:» label between the handout and the question of a numbered package",
         {"22.\tКакой?", "Ответ: такой.", "", "23.\tРаздаточный материал: [карта]",
          "Вопрос:", "Что на карте?", "Ответ: остров.", "", "24.\tПоследний?", "Ответ: да."},
         {"22.\tКакой?", "23.\tРаздаточный материал: [карта]\r\nВопрос:\r\nЧто на карте?",
          "24.\tПоследний?"},
         {"22", "23", "24"}},
        {"a numbered warm-up before headed tours",
         {"1. Разминка?", "Ответ: а.", "", "Тур 1", "Вопрос 1.", "Первый?", "Ответ: б.",
          "Вопрос 2.", "Второй?", "Ответ: в.", "   3. Книга."},
         {"1. Разминка?", "Тур 1\r\nВопрос 1.\r\nПервый?", "Вопрос 2.\r\nВторой?"},
         {"1", "1", "2"}},
        {"a numbered tour after a headed one",
         {"Тур 1", "Вопрос 1.", "А?", "Ответ: а.", "Вопрос 2.", "Б?", "Ответ: б.", "Тур 2", "1. В?",
          "Ответ: в.", "2. Г?", "Ответ: г."},
         {"Тур 1\r\nВопрос 1.\r\nА?", "Вопрос 2.\r\nБ?", "Тур 2\r\n1. В?", "2. Г?"},
         {"1", "2", "1", "2"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(list.Load(dir.Write("p.txt", Join(c.lines, "\n"))));
        std::vector<std::string> questions;
        std::vector<std::string> numbers;
        while (list.HasNext()) {
            questions.push_back(list.NextQuestion());
            numbers.push_back(list.CurrentNumber());
            // Catches a question cut in two, as its first half would have no answer. If the
            // «Вопрос:» line split question 23, the part with the handout would end before «Ответ:
            // остров.».
            EXPECT_NE(list.CurrentAnswer(), "") << c.name << ": " << questions.back();
        }
        EXPECT_EQ(questions, c.questions) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

// ---- Tours --------------------------------------------------------------------------

struct TourCase {
    // Serves both as a row of expectations and, in the test below, as the holder of what the list
    // returned. The four lists after the input lines run in parallel, one entry for each question.
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> tours;  // CurrentTour of each question
    // The body leaves out the tour lines that stand above the question; the whole text below has
    // them in front.
    std::vector<std::string> bodies; // CurrentQuestionBody of each
    std::vector<std::string> wholes; // NextQuestion of each
    std::vector<std::string> answers;
};

TEST(TourTest, TourHeadersGoAboveTheNextQuestionAndNameItsTour) {
    // A header and the lines under it leave the previous answer and go above the next question,
    // while a blank line before the header stays with the answer, hence the CR LF after «Ответ:
    // раз.». A bare «Тур:» takes its name from the next line. With no question to follow, the
    // header goes back to the last answer, and that question's tour does not change.
    const std::vector<TourCase> cases = {
        {"the header forms of text exports",
         {"Чемпионат двора",
          "",
          "Тур: 1",
          "",
          "Вопрос 1:",
          "Раз?",
          "Ответ: раз.",
          "",
          "Тур 2",
          "Редактор: Анна Котова",
          "Инфо: играем быстро",
          "",
          "Вопрос 2:",
          "Два?",
          "Ответ: два.",
          "3 тур",
          "Вопрос 3:",
          "Ответ: три.",
          "Четвёртый тур.",
          "Вопрос 4:",
          "Ответ: четыре."},
         {"Тур: 1", "Тур 2", "3 тур", "Четвёртый тур."},
         {"Вопрос 1:\r\nРаз?", "Вопрос 2:\r\nДва?", "Вопрос 3:", "Вопрос 4:"},
         {"Тур: 1\r\n\r\nВопрос 1:\r\nРаз?",
          "Тур 2\r\nРедактор: Анна Котова\r\nИнфо: играем быстро\r\n\r\nВопрос 2:\r\nДва?",
          "3 тур\r\nВопрос 3:", "Четвёртый тур.\r\nВопрос 4:"},
         {"Ответ: раз.\r\n", "Ответ: два.", "Ответ: три.", "Ответ: четыре."}},
        {"a header whose title is on the next line",
         {"Тур:", "Второй тур", "", "Вопрос 1.", "Ответ: да."},
         {"Второй тур"},
         {"Вопрос 1."},
         {"Тур:\r\nВторой тур\r\n\r\nВопрос 1."},
         {"Ответ: да."}},
        {"words that only look like tours stay text",
         {"Турнир памяти Тура Хейердала", "Второй тур пройдёт в субботу.", "Вопрос 1.", "Текст.",
          "Ответ: Тур Хейердал.", "Тур Хейердал плавал на плоту.", "Вопрос 2.",
          "Тур 2 в вопросе — текст.", "Ответ: нет."},
         {"", ""},
         {"Вопрос 1.\r\nТекст.", "Вопрос 2.\r\nТур 2 в вопросе — текст."},
         {"Вопрос 1.\r\nТекст.", "Вопрос 2.\r\nТур 2 в вопросе — текст."},
         {"Ответ: Тур Хейердал.\r\nТур Хейердал плавал на плоту.", "Ответ: нет."}},
        {"a tour header with nothing after it stays below the last answer",
         {"Вопрос 1.", "Ответ: да.", "Тур 2", "Редактор: никто"},
         {""},
         {"Вопрос 1."},
         {"Вопрос 1."},
         {"Ответ: да.\r\nТур 2\r\nРедактор: никто"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(list.Load(dir.Write("p.txt", Join(c.lines, "\r\n"))));
        // Only the four result lists are filled and compared; the input lines stay empty here.
        TourCase got{c.name, {}, {}, {}, {}, {}};
        while (list.HasNext()) {
            // This call must come before the three below, which all describe the question it has
            // just moved to.
            got.wholes.push_back(list.NextQuestion());
            got.tours.push_back(list.CurrentTour());
            got.bodies.push_back(list.CurrentQuestionBody());
            got.answers.push_back(list.CurrentAnswer());
        }
        EXPECT_EQ(got.tours, c.tours) << c.name;
        EXPECT_EQ(got.bodies, c.bodies) << c.name;
        EXPECT_EQ(got.wholes, c.wholes) << c.name;
        EXPECT_EQ(got.answers, c.answers) << c.name;
    }
}

// The accessors may be called at any stage: before a package is loaded, and after loading while no
// question has been asked for. Loading alone does not move to the first question.
TEST(TourTest, TheAccessorsAreEmptyWhileNoQuestionIsShown) {
    TempDir dir;
    CQuestionList list;
    EXPECT_EQ(list.CurrentTour(), "");
    EXPECT_EQ(list.CurrentNumber(), "");
    EXPECT_EQ(list.CurrentQuestionBody(), "");
    ASSERT_TRUE(list.Load(dir.Write("p.txt", "Тур 1\nВопрос\nОтвет")));
    EXPECT_EQ(list.CurrentTour(), "");
    EXPECT_EQ(list.CurrentNumber(), "");
    // Called for its effect of making the first question current; the text it returns is not
    // needed.
    list.NextQuestion();
    EXPECT_EQ(list.CurrentTour(), "Тур 1");
    EXPECT_EQ(list.CurrentNumber(), "1"); // its place, as the heading has no number
}

// ---- The 4s format --------------------------------------------------------------------

const char* const kFourSPackage = R"(###LJ Кубок
### Кубок «Осенний лист»
#DATE 2026-10-04
## Тур 1
#EDITOR Редактор — Ольга Ветрова
# Редактор благодарит тестеров.

? [Раздаточный материал:
Синий кит]
Что изображено на раздатке?
! кит
= синий кит
!= рыба
/ это
простая разминка.
^ Энциклопедия
@ Ольга Ветрова

№ 0
? Нулевой вопрос без номера в счёте.
! ноль

? Дуплет.
- Первая часть?
- Вторая часть?
!
- один;
- два.
^
- первая книга
- вторая книга

## Тур 2
№№ 10
? Десятый?
! десять
)";

// Walks through the sample question by question, so the calls depend on their order: each
// NextQuestion sets what the accessors after it describe.
TEST(FourSTest, FieldsAreShownWithRussianLabelsAndListsAreNumbered) {
    // Both names must give the same result, so under .txt the format has to be recognised from the
    // content.
    for (const char* name : {"package.4s", "package.txt"}) {
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(list.Load(dir.Write(name, kFourSPackage)));
        // The header lines before the first tour make up the introduction. Their marks and the
        // words LJ and DATE are gone, and each line has a CR LF in front, as in a plain text
        // package.
        EXPECT_EQ(list.GetIntroduction(), "\r\nКубок\r\nКубок «Осенний лист»\r\n2026-10-04")
            << name;
        ASSERT_EQ(list.GetCount(), 4) << name;

        // The tour lines come first, then a blank line, then a «Вопрос 1.» label that the source
        // does not contain. The handout in square brackets runs over two lines and keeps its
        // break.
        EXPECT_EQ(list.NextQuestion(),
                  "Тур 1\r\nРедактор — Ольга Ветрова\r\nРедактор благодарит тестеров.\r\n\r\n"
                  "Вопрос 1.\r\n[Раздаточный материал:\r\nСиний кит]\r\n"
                  "Что изображено на раздатке?");
        EXPECT_EQ(list.CurrentQuestionBody(), "Вопрос 1.\r\n[Раздаточный материал:\r\n"
                                              "Синий кит]\r\nЧто изображено на раздатке?");
        // Each field mark turns into a Russian label. The line «простая разминка.» has no mark and
        // so continues the comment above it.
        EXPECT_EQ(list.CurrentAnswer(), "Ответ: кит\r\nЗачёт: синий кит\r\nНезачёт: рыба\r\n"
                                        "Комментарий: это\r\nпростая разминка.\r\n"
                                        "Источник: Энциклопедия\r\nАвтор: Ольга Ветрова");
        EXPECT_EQ(list.CurrentTour(), "Тур 1");
        EXPECT_EQ(list.CurrentNumber(), "1");

        // A number given with «№» is used for this question without moving the count, so the one
        // after it is 2.
        EXPECT_EQ(list.NextQuestion(), "Вопрос 0.\r\nНулевой вопрос без номера в счёте.");
        EXPECT_EQ(list.CurrentNumber(), "0");
        EXPECT_EQ(list.CurrentAnswer(), "Ответ: ноль");

        EXPECT_EQ(list.NextQuestion(),
                  "Вопрос 2.\r\nДуплет.\r\n1. Первая часть?\r\n2. Вторая часть?");
        // List items under the answer become 1 and 2, as the parts of the question do, but the
        // sources keep their dashes. A list starts on the line below its label.
        EXPECT_EQ(list.CurrentAnswer(), "Ответ:\r\n1. один;\r\n2. два.\r\n"
                                        "Источник:\r\n- первая книга\r\n- вторая книга");
        EXPECT_EQ(list.CurrentTour(), "Тур 1");

        // «№№ 10» sets the number to 10. The blank line between tour and question is put in for
        // display, as the sample has none there.
        EXPECT_EQ(list.NextQuestion(), "Тур 2\r\n\r\nВопрос 10.\r\nДесятый?");
        EXPECT_EQ(list.CurrentQuestionBody(), "Вопрос 10.\r\nДесятый?");
        EXPECT_EQ(list.CurrentNumber(), "10");
        EXPECT_EQ(list.CurrentTour(), "Тур 2");
        EXPECT_EQ(list.CurrentAnswer(), "Ответ: десять");
    }
}

// The tour and editor lines lose their marks, but «№ 7» keeps its own, since there is no question
// for it to number.
TEST(FourSTest, HeaderLinesAfterTheLastAnswerKeepTheirOwnText) {
    // A tour header that no question follows stays below the last answer, as in plain
    // text, and is not taken for the answer's author.
    EXPECT_EQ(
        LoadBytes("? Что?\n! да\n@ Автор Один\n## Тур 2\n#EDITOR Пётр Петров\n№ 7\n", {}, "p.4s"),
        (Package{"",
                 {{"Вопрос 1.\r\nЧто?", "Ответ: да\r\nАвтор: Автор Один\r\nТур 2\r\n"
                                        "Пётр Петров\r\n№ 7"}}}));
}

TEST(FourSTest, TheExtensionDecidesWhereTheContentDoesNot) {
    // One 4s question against one question heading: plain text by its content.
    const std::string text = "Вопрос 1. Текст\n? Что это?\n! ответ";
    // Under .txt the «Вопрос 1.» heading wins, and the lines with 4s marks are shown as they stand
    // inside that question.
    EXPECT_EQ(LoadBytes(text, {}, "p.txt"),
              (Package{"", {{"Вопрос 1. Текст\r\n? Что это?\r\n! ответ", ""}}}));
    // Under .4s the same first line is mere text before the first question and goes to the
    // introduction. The question gets its label from the count, which happens to give 1 as well.
    EXPECT_EQ(LoadBytes(text, {}, "p.4s"),
              (Package{"\r\nВопрос 1. Текст", {{"Вопрос 1.\r\nЧто это?", "Ответ: ответ"}}}));
}

// The text has neither «Вопрос» nor «Ответ», so the encoding and the format must both be found
// without the usual heading words.
TEST(FourSTest, A4sPackageInAnotherEncodingIsDetectedToo) {
    const std::string text = "## Тур 1\n? Сколько?\n! два\n";
    for (const TextEncoding encoding :
         {TextEncoding::Windows1251, TextEncoding::Koi8R, TextEncoding::Utf16Le}) {
        EXPECT_EQ(LoadBytes(Encode(text, encoding)),
                  (Package{"", {{"Тур 1\r\n\r\nВопрос 1.\r\nСколько?", "Ответ: два"}}}))
            << EncodingName(encoding);
    }
}

// ---- Nothing is lost ---------------------------------------------------------------

// Every non-empty line of the input shows somewhere: in the introduction, a question or an
// answer. A 4s line may lose its mark for a label, a list mark for a number.
void ExpectNoLineLost(const std::string& utf8, const std::string& name) {
    TempDir dir;
    CQuestionList list;
    ASSERT_TRUE(list.Load(dir.Write(name, utf8))) << name;
    // Gathers all that a player can see into one string, with CR LF between the parts so that the
    // end of one and the start of the next cannot join into a line that was never shown.
    std::string shown = list.GetIntroduction();
    while (list.HasNext()) {
        shown += "\r\n" + list.NextQuestion();
        shown += "\r\n" + list.CurrentAnswer() + "\r\n" + list.CurrentNumber();
    }
    std::size_t start = 0;
    // The bound includes the size itself. For "ab\n" the second pass starts at 3, takes an empty
    // line and moves to 4, which ends the loop. Without a final line end, end becomes the size and
    // start goes one past it. A CR LF pair yields an extra empty line, skipped below.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = utf8.size();
        }
        std::string line = utf8.substr(start, end - start);
        start = end + 1;
        if (name.ends_with(".4s")) {
            // The search goes byte by byte, so the three UTF-8 bytes of «№» are stripped one at a
            // time. Russian letters start with D0 or D1, which are not in the set, so the cut
            // stops in front of them.
            const std::size_t mark = line.find_first_not_of("#?!=/^@-№ ");
            // A line of marks alone, such as a bare «^» above a list, has no text to look for and
            // becomes empty.
            line = mark == std::string::npos ? "" : line.substr(mark);
            // These words steer the format and are not shown. «###LJ Кубок» is «LJ Кубок» by now
            // and becomes «Кубок» here.
            if (line.starts_with("LJ ") || line.starts_with("DATE ")) {
                line = line.substr(line.find(' ') + 1);
            } else if (line.starts_with("EDITOR ")) {
                // Seven is the length of "EDITOR " with its space.
                line = line.substr(7);
            }
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            continue;
        }
        // Trimmed at both ends, so a line still counts as shown when the blanks around it differ.
        line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
        // A search within the whole text lets the line stand after a new label: «= синий кит» was
        // cut to «синий кит» and is found in «Зачёт: синий кит».
        EXPECT_NE(shown.find(line), std::string::npos) << name << ": [" << line << "] is lost";
    }
}

TEST(NoLineLostTest, EveryNonEmptyLineOfEveryFixtureShows) {
    ExpectNoLineLost(Join(kSmallPackage, "\n"), "small.txt");
    ExpectNoLineLost(kFourSPackage, "fours.4s");
    // Headings in an unusual order: an answer before any question, two answers to one question, an
    // answer straight after a tour header, and a last tour without questions.
    ExpectNoLineLost("Ответ: сначала ответ\nВопрос 1\nОтвет: раз\nОТВЕТ: ещё раз\nтекст\n"
                     "Тур 2\nРедактор: А\nОтвет: без вопроса\nВопрос 2\n\n\nТур 3\nконец",
                     "odd.txt");
    // Mixes source items, a repeated number inside a question, a tour named on the next line and a
    // last question without an answer.
    ExpectNoLineLost("Пакет\n\n1.\tПервый?\nОтвет: а\nИсточники:\n1. Книга\n2. Сайт\n"
                     "2.\tВторой?\n2. Строка\nОтвет: б\nТур:\nТретий тур\n1. Снова",
                     "numbered.txt");
    ExpectNoLineLost("текст без вопросов\n\nещё текст", "plain.txt");
    // Header lines with no question at all, so the loop over questions has nothing to add and the
    // introduction must hold them.
    ExpectNoLineLost("# только шапка\n## Тур 1\n# и всё", "header.4s");
    ExpectNoLineLost("? вопрос без ответа\n! \n= зачёт\n? второй\n/ комментарий без ответа",
                     "loose.4s");
    const std::filesystem::path sample =
        std::filesystem::path(HALVESTINE_EXAMPLES_DIR) / "trenirovka.txt";
    // This sample is stored in Windows-1251, while the helper compares UTF-8 text, so it is
    // decoded first. The two below are UTF-8 and go in as they are.
    ExpectNoLineLost(DecodeText(testing::ReadBytes(sample), TextEncoding::Windows1251),
                     "trenirovka.txt");
    for (const char* example : {"gavan_utf8.txt", "listopad.4s"}) {
        ExpectNoLineLost(
            testing::ReadBytes(std::filesystem::path(HALVESTINE_EXAMPLES_DIR) / example), example);
    }
}

// The samples in examples/ open as a user opens them.
TEST(ExamplesTest, TheSamplePackagesOpenWithEveryQuestion) {
    const testing::CacheFolder cache; // the Word sample's picture goes there
    struct Example {
        const char* file;
        TextEncoding encoding;
        int questions;
    };
    // The type is repeated in each element because a loop over a braced list has to deduce one
    // common type, which bare inner braces would not give.
    for (const Example& e : {Example{"trenirovka.txt", TextEncoding::Windows1251, 6},
                             Example{"gavan_utf8.txt", TextEncoding::Utf8, 8},
                             Example{"listopad.4s", TextEncoding::Utf8, 6},
                             Example{"podokonnik.docx", TextEncoding::Utf8, 5},
                             Example{"kubok_chainika.xml", TextEncoding::Utf8, 3}}) {
        CQuestionList list;
        // Loaded from its own path without options, so the file's extension and content decide
        // format and encoding. The Word and XML samples are expected to report UTF-8.
        ASSERT_TRUE(list.Load(std::filesystem::path(HALVESTINE_EXAMPLES_DIR) / e.file));
        EXPECT_EQ(list.GetEncoding(), e.encoding) << e.file;
        EXPECT_EQ(list.GetCount(), e.questions) << e.file;
        while (list.HasNext()) {
            list.NextQuestion();
            // A matching count could still hide a question that ran on into its answer; asking for
            // an answer each time rules that out.
            EXPECT_NE(list.CurrentAnswer(), "") << e.file << " question " << list.CurrentNumber();
        }
    }
}

} // namespace
} // namespace halvestine
