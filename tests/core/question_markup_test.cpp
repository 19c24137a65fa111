// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_markup.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {
namespace {

// A block as the tests write it: kind and text; a handout's inner blocks follow it, indented.
std::string Describe(const std::vector<MarkupBlock>& blocks, const std::string& indent = "") {
    std::string out;
    for (const MarkupBlock& b : blocks) {
        const char* kind = b.kind == MarkupKind::Text       ? "text"
                           : b.kind == MarkupKind::HostNote ? "note"
                           : b.kind == MarkupKind::Handout  ? "handout"
                                                            : "picture";
        out += indent + kind + " «" + b.text + "»\n";
        out += Describe(b.inner, indent + "  ");
    }
    return out;
}

// Words as a text before a picture shows them: without the blank after the last.
std::string TrimmedWords(const std::string& words) {
    return words.substr(0, words.find_last_not_of(' ') + 1);
}

struct MarkupCase {
    const char* name;
    const char* text;
    const char* reader;  // Describe() of the reader's form
    const char* players; // Describe() of the players' form
};

void PrintTo(const MarkupCase& c, std::ostream* out) {
    *out << c.name;
}

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsForTheReaderAndThePlayers) {
    const MarkupCase& c = GetParam();
    const auto reader = SplitMarkup(c.text, Audience::Reader);
    EXPECT_EQ(Describe(reader), c.reader);
    EXPECT_EQ(Describe(SplitMarkup(c.text, Audience::Players)), c.players);

    // Nothing is lost for the reader: the blocks' sources give back the text.
    std::string sources;
    for (const MarkupBlock& b : reader) {
        sources += b.source;
    }
    EXPECT_EQ(sources, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, Markup,
    ::testing::Values(
        MarkupCase{"PlainText", "Вопрос 1.\r\nКто написал «Белую гвардию»?",
                   "text «Вопрос 1.\r\nКто написал «Белую гвардию»?»\n",
                   "text «Вопрос 1.\r\nКто написал «Белую гвардию»?»\n"},
        MarkupCase{"NoteOnItsOwnLineGoesWithItsLine",
                   "Вопрос 3.\r\n[Ведущему: читайте медленно.]\r\nЭтот город стоит на семи холмах.",
                   "text «Вопрос 3.\r\n»\nnote «Ведущему: читайте медленно.»\n"
                   "text «\r\nЭтот город стоит на семи холмах.»\n",
                   "text «Вопрос 3.\r\nЭтот город стоит на семи холмах.»\n"},
        MarkupCase{"NoteBetweenParagraphsLeavesOneParagraphBreak",
                   "Первый абзац.\r\n\r\n[Ведущему: пауза]\r\n\r\nВторой абзац.",
                   "text «Первый абзац.\r\n\r\n»\nnote «Ведущему: пауза»\n"
                   "text «\r\n\r\nВторой абзац.»\n",
                   "text «Первый абзац.\r\n\r\nВторой абзац.»\n"},
        MarkupCase{"NoteWithinALineLeavesOneSpace",
                   "Назовите его [Чтецу: с ударением на «о»] одним словом.",
                   "text «Назовите его »\nnote «Чтецу: с ударением на «о»»\n"
                   "text « одним словом.»\n",
                   "text «Назовите его одним словом.»\n"},
        MarkupCase{"NoteBeforePunctuationLeavesNoSpace",
                   "И снова в строю [ведущему — сделайте паузу].",
                   "text «И снова в строю »\nnote «ведущему — сделайте паузу»\ntext «.»\n",
                   "text «И снова в строю.»\n"},
        MarkupCase{"NoteFormsOfRealPackages",
                   "[Комментарий ведущему: не подсказывать]\r\n"
                   "[Примечание для ведущего: раздать заранее]\r\n"
                   "[ВЕДУЩЕМУ не читать вслух]\r\n"
                   "[Для ведущих: два экземпляра]\r\n"
                   "[Указание чтецу — громко]\r\n"
                   "[Ведущий: выдержите паузу]\r\n"
                   "Текст вопроса.",
                   "note «Комментарий ведущему: не подсказывать»\n"
                   "note «Примечание для ведущего: раздать заранее»\n"
                   "note «ВЕДУЩЕМУ не читать вслух»\n"
                   "note «Для ведущих: два экземпляра»\n"
                   "note «Указание чтецу — громко»\n"
                   "note «Ведущий: выдержите паузу»\n"
                   "text «\r\nТекст вопроса.»\n",
                   "text «Текст вопроса.»\n"},
        // Brackets that are not addressed to the reader are part of the question.
        MarkupCase{"BracketsInTheTextStay",
                   "Заполните пропуск: «Я [ПРОПУСК] тебя» [1].\r\n"
                   "[Ведущий телешоу сказал] [Примечание: это цитата] а ] потом [",
                   "text «Заполните пропуск: «Я [ПРОПУСК] тебя» [1].\r\n"
                   "[Ведущий телешоу сказал] [Примечание: это цитата] а ] потом [»\n",
                   "text «Заполните пропуск: «Я [ПРОПУСК] тебя» [1].\r\n"
                   "[Ведущий телешоу сказал] [Примечание: это цитата] а ] потом [»\n"},
        MarkupCase{"NoteSpanningLines",
                   "[Ведущему: раздать по три экземпляра.\r\nОдин команда сдаёт вместо бланка.]"
                   "\r\nПеред вами фрагмент карты.",
                   "note «Ведущему: раздать по три экземпляра.\r\nОдин команда сдаёт вместо "
                   "бланка.»\ntext «\r\nПеред вами фрагмент карты.»\n",
                   "text «Перед вами фрагмент карты.»\n"},
        MarkupCase{"NestedBracketsStayInTheNote",
                   "[Ведущему: слово [ПРОПУСК] читайте как «пропуск».]\r\nЗаполните ПРОПУСК.",
                   "note «Ведущему: слово [ПРОПУСК] читайте как «пропуск».»\n"
                   "text «\r\nЗаполните ПРОПУСК.»\n",
                   "text «Заполните ПРОПУСК.»\n"},
        // A note never closed ends with its line: it cannot swallow the question.
        MarkupCase{"UnclosedNoteEndsWithItsLine",
                   "[Ведущему: не торопитесь\r\nКак звали [ПРОПУСК] Пушкина?",
                   "note «Ведущему: не торопитесь»\ntext «\r\nКак звали [ПРОПУСК] Пушкина?»\n",
                   "text «Как звали [ПРОПУСК] Пушкина?»\n"},
        MarkupCase{"HandoutInBracketsSpanningLines",
                   "Вопрос 7.\r\n[Раздаточный материал:\r\nМорозным утром\r\nпо первой пороше]"
                   "\r\nО каком времени года эти строки?",
                   "text «Вопрос 7.»\nhandout «Морозным утром\r\nпо первой пороше»\n"
                   "  text «Морозным утром\r\nпо первой пороше»\n"
                   "text «О каком времени года эти строки?»\n",
                   "text «Вопрос 7.»\nhandout «Морозным утром\r\nпо первой пороше»\n"
                   "  text «Морозным утром\r\nпо первой пороше»\n"
                   "text «О каком времени года эти строки?»\n"},
        MarkupCase{"TaggedHandoutInAnyCase",
                   "<РАЗДАТКА>Ель, сосна, пихта, берёза</Раздатка>\r\nЧто здесь лишнее?",
                   "handout «Ель, сосна, пихта, берёза»\n  text «Ель, сосна, пихта, берёза»\n"
                   "text «Что здесь лишнее?»\n",
                   "handout «Ель, сосна, пихта, берёза»\n  text «Ель, сосна, пихта, берёза»\n"
                   "text «Что здесь лишнее?»\n"},
        MarkupCase{"NumberedHandoutWithoutColon", "[Раздаточный материал № 2 Три строчки]",
                   "handout «Три строчки»\n  text «Три строчки»\n",
                   "handout «Три строчки»\n  text «Три строчки»\n"},
        MarkupCase{"UnclosedTaggedHandoutEndsWithItsLine", "<раздатка>А, Б, В\r\nЧто дальше?",
                   "handout «А, Б, В»\n  text «А, Б, В»\ntext «Что дальше?»\n",
                   "handout «А, Б, В»\n  text «А, Б, В»\ntext «Что дальше?»\n"},
        MarkupCase{"PicturesOfTheDatabaseAnd4s",
                   "(pic: 20160702.jpg)\r\nКто изображён? (img w=20px h=40px карта мира.png)",
                   "picture «20160702.jpg»\ntext «Кто изображён?»\npicture «карта мира.png»\n",
                   "picture «20160702.jpg»\ntext «Кто изображён?»\npicture «карта мира.png»\n"},
        MarkupCase{"ParenthesesThatAreNoPicture",
                   "(image of a cat) (pic:) (img) (pic: a.jpg\r\n) (IMG x.png)",
                   "text «(image of a cat) (pic:) (img) (pic: a.jpg\r\n)»\npicture «x.png»\n",
                   "text «(image of a cat) (pic:) (img) (pic: a.jpg\r\n)»\npicture «x.png»\n"},
        MarkupCase{"NoteInsideAHandoutIsTheReadersOnly",
                   "[Раздаточный материал: [Ведущему: цветная копия] (img 001.png) Старая карта]",
                   "handout «[Ведущему: цветная копия] (img 001.png) Старая карта»\n"
                   "  note «Ведущему: цветная копия»\n  picture «001.png»\n  text «Старая карта»\n",
                   "handout «[Ведущему: цветная копия] (img 001.png) Старая карта»\n"
                   "  picture «001.png»\n  text «Старая карта»\n"},
        MarkupCase{"DupletOfA4sPackage",
                   "[Ведущему: раздать по три экземпляра!]\r\n"
                   "[Раздаточный материал: (img 001.png)]\r\n"
                   "Дуплет: два вопроса по 30 секунд.\r\n"
                   "- Первая часть.\r\n"
                   "- Вторая часть.",
                   "note «Ведущему: раздать по три экземпляра!»\n"
                   "handout «(img 001.png)»\n  picture «001.png»\n"
                   "text «Дуплет: два вопроса по 30 секунд.\r\n- Первая часть.\r\n- Вторая "
                   "часть.»\n",
                   "handout «(img 001.png)»\n  picture «001.png»\n"
                   "text «Дуплет: два вопроса по 30 секунд.\r\n- Первая часть.\r\n- Вторая "
                   "часть.»\n"},
        MarkupCase{"NotesOnlyLeaveNothingForThePlayers", "  [Чтецу: вопрос снят]\r\n",
                   "note «Чтецу: вопрос снят»\n", ""}),
    [](const ::testing::TestParamInfo<MarkupCase>& param) {
        return std::string(param.param.name);
    });

TEST(Markup, MalformedUtf8IsKeptAsItIs) {
    const std::string text = "Текст \xD0 [Ведущему: \xFF]\xC3";
    const auto reader = SplitMarkup(text, Audience::Reader);
    ASSERT_EQ(reader.size(), 3u);
    EXPECT_EQ(reader[1].kind, MarkupKind::HostNote);
    EXPECT_EQ(reader[0].source + reader[1].source + reader[2].source, text);
    EXPECT_EQ(Describe(SplitMarkup(text, Audience::Players)), "text «Текст \xD0 \xC3»\n");
}

// The white space before a picture is left out of the text, of whichever kind it is and
// however the bytes before it are formed; anything else stays.
TEST(Markup, OnlyWhiteSpaceIsTrimmedBeforeAPicture) {
    struct Case {
        const char* name;
        std::string before; // the text before the picture
        std::string shown;  // what of it is shown
    };
    const std::vector<Case> cases = {
        {"blanks and line breaks", "Текст \t\r\n", "Текст"},
        {"no-break, zero-width and byte-order spaces", "Текст\u00A0\u200B\uFEFF ", "Текст"},
        {"a no-break space after a broken sequence", "Текст\xE0\xC2\xA0", "Текст\xE0"},
        {"a lone continuation byte", "Текст \xA0 ", "Текст \xA0"},
        {"a lone lead byte", "Текст \xC2", "Текст \xC2"},
        {"a zero-width space cut short", "Текст\xE2\x80 ", "Текст\xE2\x80"},
        {"a continuation byte after a whole space", "Текст\u200B\x80 ", "Текст\u200B\x80"},
        {"a four-byte character", "Текст 😀\u00A0", "Текст 😀"},
        {"four continuation bytes", "Текст\xF0\x80\x80\x80\x80 ", "Текст\xF0\x80\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        const auto reader = SplitMarkup(c.before + "(pic: лес.jpg)", Audience::Reader);
        EXPECT_EQ(Describe(reader), "text «" + c.shown + "»\npicture «лес.jpg»\n") << c.name;
    }
}

// A question of megabytes on one line (a broken package): its markup is found wherever it
// stands, and none of its text is lost.
TEST(Markup, AQuestionOfMegabytesOnOneLineKeepsItsMarkupAndAllItsText) {
    std::string words;
    while (words.size() < (std::size_t{3} << 20)) {
        words += "слово ";
    }
    const std::string text = "Вопрос 1 (дуплет). [Ведущему: читать медленно.] "
                             "[Раздаточный материал: Лес] " +
                             words + "(pic: лес.jpg) 1. Где? 2. Когда?";
    const auto reader = SplitMarkup(text, Audience::Reader);
    ASSERT_EQ(reader.size(), 6u);
    EXPECT_EQ(reader[1].kind, MarkupKind::HostNote);
    EXPECT_EQ(reader[1].text, "Ведущему: читать медленно.");
    EXPECT_EQ(reader[2].kind, MarkupKind::Handout);
    EXPECT_EQ(Describe(reader[2].inner), "text «Лес»\n");
    EXPECT_EQ(reader[3].text, TrimmedWords(words));
    EXPECT_EQ(reader[4].kind, MarkupKind::Picture);
    EXPECT_EQ(reader[5].text, "1. Где? 2. Когда?");
    std::string sources;
    for (const MarkupBlock& b : reader) {
        sources += b.source;
    }
    EXPECT_TRUE(sources == text) << "the sources differ from the text";

    const auto players = SplitMarkup(text, Audience::Players);
    ASSERT_EQ(players.size(), 5u);
    EXPECT_EQ(players[0].text, "Вопрос 1 (дуплет).");
    EXPECT_EQ(players[1].kind, MarkupKind::Handout);
    EXPECT_TRUE(players[2].text == TrimmedWords(words)) << "the players' text differs";
    EXPECT_EQ(players[3].kind, MarkupKind::Picture);
    EXPECT_EQ(FindQuestionKind(text), (QuestionKind{QuestionForm::Duplet, 2}));
    const std::string_view body = TextAfterHeading(text);
    EXPECT_TRUE(std::string_view(text).ends_with(body));
    EXPECT_TRUE(body.starts_with("[Ведущему:")) << body.substr(0, 40);
}

// Markup nested deeper than any package would nest it is read without a crash, and what
// is inside the first handout is its text.
TEST(Markup, DeeplyNestedHandoutsAreReadOneLevelDeep) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "[Раздаточный материал: ";
    }
    text += "стих";
    const auto reader = SplitMarkup(text, Audience::Reader);
    ASSERT_EQ(reader.size(), 1u);
    EXPECT_EQ(reader[0].kind, MarkupKind::Handout);
    EXPECT_EQ(reader[0].source, text);
    ASSERT_EQ(reader[0].inner.size(), 1u);
    EXPECT_EQ(reader[0].inner[0].kind, MarkupKind::Text);
    EXPECT_TRUE(reader[0].inner[0].text.ends_with("[Раздаточный материал: стих"));
}

struct KindCase {
    const char* name;
    const char* question;
    QuestionForm form;
    int parts;
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class Kind : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kind, IsFoundInTheHeadingOrTheFirstLine) {
    const KindCase& c = GetParam();
    EXPECT_EQ(FindQuestionKind(c.question), (QuestionKind{c.form, c.parts}));
}

INSTANTIATE_TEST_SUITE_P(
    Questions, Kind,
    ::testing::Values(
        KindCase{"DupletOnTheFirstLineWithNumberedParts",
                 "Вопрос 5.\r\nДуплет. Два вопроса по 30 секунд.\r\n1. Первая часть.\r\n"
                 "2. Вторая часть.",
                 QuestionForm::Duplet, 2},
        KindCase{"BlitzInTheHeadingsNoteWithFourParts",
                 "Вопрос № 6 (блиц).\r\n1. Раз.\r\n2. Два.\r\n3. Три.\r\n4. Четыре.",
                 QuestionForm::Blitz, 4},
        KindCase{"BlitzAfterTheHeadingOnItsLine", "Вопрос 7. Блиц.\r\nТри вопроса по 20 секунд.",
                 QuestionForm::Blitz, 3},
        KindCase{"CapitalDupletWithoutNumberedParts",
                 "Вопрос 8:\r\n\r\nДУПЛЕТ.\r\nПервый вопрос.\r\nВторой вопрос.",
                 QuestionForm::Duplet, 2},
        KindCase{"AfterATourHeader",
                 "Тур 2\r\nРедактор: Иван Петров\r\nВопрос 13.\r\nДуплет.\r\n1. А.\r\n2. Б.",
                 QuestionForm::Duplet, 2},
        KindCase{"WarmUpQuestion", "Разминочный вопрос. Блиц:\r\n1) Раз.\r\n2) Два.",
                 QuestionForm::Blitz, 2},
        KindCase{"PartsOf4s",
                 "[Ведущему: раздать!]\r\n[Раздаточный материал: (img 001.png)]\r\n"
                 "Дуплет: два вопроса.\r\n- Первая часть.\r\n- Вторая часть.\r\n- Третья.",
                 QuestionForm::Duplet, 3},
        KindCase{"NoHeadingAtAll", "Блиц из трёх вопросов.\r\n1) А?\r\n2) Б?\r\n3) В?",
                 QuestionForm::Blitz, 3},
        KindCase{"NumberedHeading", "12.\tДуплет.\r\n1. Раз.\r\n2. Два.", QuestionForm::Duplet, 2},
        KindCase{"LinesEndingInLineFeedOnly", "Вопрос 5.\nДуплет.\n1. а\n2. б\n3. в",
                 QuestionForm::Duplet, 3},
        KindCase{"PartsOutOfOrderFallBackToTheUsualCount", "Блиц.\r\n2. Раз.\r\n3. Два.\r\n1. Три.",
                 QuestionForm::Blitz, 3},
        KindCase{"NoteBeforeTheKindLine", "Вопрос 4.\r\n[Чтецу: быстро]\r\nБлиц.",
                 QuestionForm::Blitz, 3},
        KindCase{"BlitzInTheMiddleOfTheLine",
                 "Вопрос 10. В этом вопросе не дуплет, а блиц.\r\nКто это?", QuestionForm::Ordinary,
                 1},
        KindCase{"BlitzTournament", "Вопрос 11.\r\nБлиц-турнир собрал сорок гроссмейстеров.",
                 QuestionForm::Ordinary, 1},
        KindCase{"LongerWord", "Вопрос 9.\r\nДуплетом называют два попадания подряд.",
                 QuestionForm::Ordinary, 1},
        KindCase{"KindOnTheThirdLine", "Вопрос 12.\r\nТекст.\r\nДуплет.", QuestionForm::Ordinary,
                 1},
        KindCase{"KindOnlyInANoteToTheReader",
                 "Вопрос 14.\r\n[Ведущему: Блиц читать без пауз]\r\nКакой город старше?",
                 QuestionForm::Ordinary, 1},
        KindCase{"Empty", "", QuestionForm::Ordinary, 1}),
    [](const ::testing::TestParamInfo<KindCase>& param) { return std::string(param.param.name); });

TEST(TextAfterHeading, LeavesOutTheHeadingAndKeepsWhatFollowsIt) {
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"Вопрос 1.\r\nКто это?", "Кто это?"},
        {"  вопрос № 12 (дуплет):\r\n\r\n1. Раз.\r\n2. Два.", "1. Раз.\r\n2. Два."},
        {"Вопрос 7. Блиц.\r\nТри вопроса.", "Блиц.\r\nТри вопроса."},
        {"5.\tПервые пассажиры ехали в открытых вагонах.",
         "Первые пассажиры ехали в открытых вагонах."},
        {"Разминочный вопрос\nКакой месяц короче всех?", "Какой месяц короче всех?"},
        {"Вопрос 3.", ""},
        // No heading: the text as it is, a numbered part below included.
        {"Этот город стоит на семи холмах.", "Этот город стоит на семи холмах."},
        {"Вопросы задают игроки.", "Вопросы задают игроки."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextAfterHeading(c.body), c.expected) << c.body;
    }
}

TEST(TextAfterHeading, TheQuestionWordComesFromTheSettings) {
    const std::string_view body = "ЗАДАНИЕ 3 (дуплет).\r\n1. Раз?\r\n2. Два?";
    EXPECT_EQ(TextAfterHeading(body, " Задание "), "1. Раз?\r\n2. Два?");
    EXPECT_EQ(FindQuestionKind(body, "задание"), (QuestionKind{QuestionForm::Duplet, 2}));
    // The usual word is then plain text; a blank word stands for it.
    EXPECT_EQ(TextAfterHeading("Вопрос 3. Кто?", "Задание"), "Вопрос 3. Кто?");
    EXPECT_EQ(TextAfterHeading("Вопрос 3. Кто?", " "), "Кто?");
    EXPECT_EQ(FindQuestionKind("Вопрос 3 (блиц).\r\n1. а\r\n2. б\r\n3. в", ""),
              (QuestionKind{QuestionForm::Blitz, 3}));
}

class PictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "пакет" / "pics");
        std::filesystem::create_directories(dir.Path() / "пакет" / "folder.png");
        dir.Write("пакет/001.png", "png");
        dir.Write("пакет/карта мира.png", "png");
        dir.Write("пакет/pics/002.jpg", "jpg");
        dir.Write("outside.png", "png");
    }

    std::optional<std::filesystem::path> Find(const std::string& name) const {
        return FindPicture(dir.Path() / "пакет", name);
    }

    halvestine::testing::TempDir dir;
};

TEST_F(PictureFile, IsFoundBesideThePackageOnly) {
    EXPECT_EQ(Find("001.png"), dir.Path() / "пакет" / "001.png");
    EXPECT_EQ(Find("карта мира.png"), dir.Path() / "пакет" / "карта мира.png");
    EXPECT_EQ(Find("pics/002.jpg"), dir.Path() / "пакет" / "pics" / "002.jpg");
    const std::vector<std::string> outside = {"",
                                              "missing.png",
                                              "folder.png",
                                              "../outside.png",
                                              "pics/../../outside.png",
                                              (dir.Path() / "outside.png").string()};
    for (const std::string& name : outside) {
        EXPECT_EQ(Find(name), std::nullopt) << name;
    }
}

} // namespace
} // namespace halvestine
