// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Packages handed out as documents: Word files (.docx) made here from our own texts, and the
// question database's XML export. Each opens with its questions as a plain text package
// would give them, its pictures on the players' screen, whatever the file is called.

#include "core/formats/character_references.h"
#include "core/formats/picture_cache.h"
#include "core/question_list.h"
#include "core/question_markup.h"
#include "docx_files.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::CacheFolder;
using testing::Contents;
using testing::Docx;
using testing::NumberedP;
using testing::P;
using testing::Package;
using testing::PictureRun;
using testing::TempDir;
using testing::WordParts;

Package LoadDocx(const WordParts& parts, const std::string& name = "paket.docx") {
    return testing::LoadBytes(Docx(parts), {}, name);
}

// ---- The text of a Word document ----------------------------------------------------

struct WordCase {
    const char* name;
    std::string body;
    Package expected;
};

TEST(WordTest, ParagraphsAndRunsReadAsTheTextWordShows) {
    const std::vector<WordCase> cases = {
        {"headed questions, one paragraph a line",
         P("Кубок подоконника") + P("") + P("Вопрос 1.") + P("Что растёт на окне?") +
             P("Ответ: герань.") + P("Вопрос 2.") + P("Сколько?") + P("Ответ: две."),
         {"\r\nКубок подоконника\r\n",
          {{"Вопрос 1.\r\nЧто растёт на окне?", "Ответ: герань."},
           {"Вопрос 2.\r\nСколько?", "Ответ: две."}}}},
        {"a word split into runs, tabs, breaks and no-break hyphens",
         "<w:p><w:r><w:t>Воп</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>рос 1.</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>Строка</w:t><w:br/><w:t>ещё строка</w:t><w:tab/><w:t>после "
         "табуляции, северо</w:t><w:noBreakHyphen/><w:t>запад</w:t></w:r></w:p>" +
             P("Ответ: да."),
         {"",
          {{"Вопрос 1.\r\nСтрока\r\nещё строка\tпосле табуляции, северо-запад", "Ответ: да."}}}},
        {"a deleted revision and soft hyphens dropped, an insertion kept",
         P("Вопрос 1.") +
             "<w:p><w:r><w:t>Кто </w:t></w:r><w:del w:id=\"1\"><w:r><w:delText>сказал "
             "</w:delText></w:r></w:del><w:ins w:id=\"2\"><w:r><w:t>написал </w:t></w:r></w:ins>"
             "<w:r><w:t>«Ревизо</w:t><w:softHyphen/><w:t>ра»\xC2\xAD?</w:t></w:r></w:p>" +
             P("Ответ: Гоголь."),
         {"", {{"Вопрос 1.\r\nКто написал «Ревизора»?", "Ответ: Гоголь."}}}},
        {"a hyperlink's text and a field's result, not its instruction",
         P("Вопрос 1.") + P("Текст.") +
             "<w:p><w:r><w:t>Источник: </w:t></w:r><w:hyperlink r:id=\"rId9\"><w:r><w:t>"
             "пример.рф</w:t></w:r></w:hyperlink><w:r><w:t>, с. </w:t></w:r><w:r><w:fldChar "
             "w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r><w:r>"
             "<w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar "
             "w:fldCharType=\"end\"/></w:r><w:fldSimple w:instr=\" NUMPAGES \"><w:r><w:t>/9</w:t>"
             "</w:r></w:fldSimple></w:p>" +
             P("Ответ: нет."),
         {"", {{"Вопрос 1.\r\nТекст.\r\nИсточник: пример.рф, с. 7/9", "Ответ: нет."}}}},
        {"stress marks stay after their letters",
         P("Вопрос 1.") + P("Кто написал «Ма\xCC\x81рка» и «Тве\xCC\x81на»?") +
             P("Ответ: Уи\xCC\x81льям."),
         {"",
          {{"Вопрос 1.\r\nКто написал «Ма\xCC\x81рка» и «Тве\xCC\x81на»?",
            "Ответ: Уи\xCC\x81льям."}}}},
        {"a text box in the flow, taken once from its two forms",
         P("Вопрос 1.") +
             "<w:p><w:r><w:t>Перед рамкой.</w:t></w:r><w:r><mc:AlternateContent><mc:Choice "
             "Requires=\"wps\"><w:drawing><wps:txbx><w:txbxContent>" +
             P("В рамке.") +
             "</w:txbxContent></wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict>"
             "<w:txbxContent>" +
             P("В рамке.") +
             "</w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
             "</w:p>" +
             P("Ответ: рамка."),
         {"", {{"Вопрос 1.\r\nПеред рамкой.\r\nВ рамке.\r\n", "Ответ: рамка."}}}},
        {"a table handout row by row, cells apart",
         P("Вопрос 1.") + P("Раздаточный материал:") +
             "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>Лев</w:t></w:r></w:p></w:tc><w:tc><w:p>"
             "<w:r><w:t>Толстой</w:t></w:r></w:p><w:p><w:r><w:t>граф</w:t></w:r></w:p></w:tc></"
             "w:tr>"
             "<w:tr><w:tc><w:p><w:r><w:t>Антон</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Чехов"
             "</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
             P("Кто лишний?") + P("Ответ: Чехов."),
         {"",
          {{"Вопрос 1.\r\nРаздаточный материал:\r\nЛев\tТолстой граф\r\nАнтон\tЧехов\r\nКто "
            "лишний?",
            "Ответ: Чехов."}}}},
        {"hidden text is left out, as Word shows the page",
         P("Вопрос 1.") +
             "<w:p><w:r><w:t>Видно</w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:t> скрыто</w:t>"
             "</w:r><w:r><w:rPr><w:vanish w:val=\"0\"/></w:rPr><w:t>.</w:t></w:r></w:p>" +
             P("Ответ: да."),
         {"", {{"Вопрос 1.\r\nВидно.", "Ответ: да."}}}},
        {"comment and footnote marks leave no text",
         P("Вопрос 1.") +
             "<w:p><w:r><w:t>Текст</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r>"
             "<w:commentReference w:id=\"0\"/></w:r><w:r><w:t>.</w:t></w:r></w:p>" +
             P("Ответ: да."),
         {"", {{"Вопрос 1.\r\nТекст.", "Ответ: да."}}}},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(LoadDocx({c.body}), c.expected) << c.name;
    }
}

// The parts a package does not hold: headers, footers, comments, footnotes.
TEST(WordTest, HeadersFootersCommentsAndFootnotesAreNoPartOfThePackage) {
    WordParts parts{P("Вопрос 1.") + P("Текст.") + P("Ответ: да.")};
    for (const char* part :
         {"word/header1.xml", "word/footer1.xml", "word/comments.xml", "word/footnotes.xml"}) {
        parts.more.push_back({part, std::string("<?xml version=\"1.0\"?><w:hdr") +
                                        std::string(testing::kWordNamespaces) + ">" +
                                        P("Вопрос 9. Ответ: из колонтитула") + "</w:hdr>"});
    }
    EXPECT_EQ(LoadDocx(parts), (Package{"", {{"Вопрос 1.\r\nТекст.", "Ответ: да."}}}));
}

// The content decides, not the name: a .docx named .txt opens as Word, a text named .docx
// as text.
TEST(WordTest, TheContentDecidesWhateverTheFileIsCalled) {
    const WordParts parts{P("Вопрос 1.") + P("Ответ: да.")};
    const Package word{"", {{"Вопрос 1.", "Ответ: да."}}};
    EXPECT_EQ(LoadDocx(parts, "paket.txt"), word);
    EXPECT_EQ(testing::LoadBytes("Вопрос 1.\nОтвет: да.", {}, "paket.docx"), word);
    TempDir dir;
    CQuestionList list;
    ASSERT_TRUE(list.Load(dir.Write("p", Docx(parts))));
    EXPECT_EQ(list.GetEncoding(), TextEncoding::Utf8);
}

// ---- Word's numbered lists ------------------------------------------------------------

const char* const kQuestionList =
    R"(<w:abstractNum w:abstractNumId="0">)"
    R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"x(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="russianLower"/><w:lvlText w:val="%2)"/><w:suff w:val="space"/></w:lvl>)x"
    R"(</w:abstractNum>)"
    R"(<w:abstractNum w:abstractNumId="1">)"
    R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="bullet"/><w:lvlText w:val="-"/></w:lvl>)"
    R"(</w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)"
    R"(<w:num w:numId="2"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="13"/></w:lvlOverride></w:num>)"
    R"(<w:num w:numId="3"><w:abstractNumId w:val="1"/></w:num>)"
    R"(<w:num w:numId="4"><w:abstractNumId w:val="0"/></w:num>)"
    // a list of a list style, whose levels are the style's
    R"(<w:abstractNum w:abstractNumId="2"><w:styleLink w:val="Questions"/>)"
    R"(<w:lvl w:ilvl="0"><w:start w:val="5"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"(</w:abstractNum>)"
    R"(<w:abstractNum w:abstractNumId="3"><w:numStyleLink w:val="Questions"/></w:abstractNum>)"
    R"(<w:num w:numId="5"><w:abstractNumId w:val="3"/></w:num>)";

TEST(WordTest, WordNumberedQuestionsGetTheirNumbersAndRestarts) {
    struct NumberingCase {
        const char* name;
        std::string body;
        std::vector<std::string> questions;
        std::vector<std::string> numbers;
    };
    const std::vector<NumberingCase> cases = {
        {"a list of questions, its sublevel counting within each",
         NumberedP(1, 0, "Первый?") + P("Ответ: а.") + NumberedP(1, 0, "Второй:") +
             NumberedP(1, 1, "часть;") + NumberedP(1, 1, "часть.") + P("Ответ: б.") +
             NumberedP(1, 0, "Третий?") + NumberedP(1, 1, "снова часть.") + P("Ответ: в."),
         {"1.\tПервый?", "2.\tВторой:\r\nа) часть;\r\nб) часть.", "3.\tТретий?\r\nа) снова часть."},
         {"1", "2", "3"}},
        {"a second tour starting again where its list says",
         NumberedP(1, 0, "Первый?") + P("Ответ: а.") + P("Тур 2") +
             NumberedP(2, 0, "Тринадцатый?") + P("Ответ: б.") + NumberedP(2, 0, "Четырнадцатый?") +
             P("Ответ: в."),
         {"1.\tПервый?", "Тур 2\r\n13.\tТринадцатый?", "14.\tЧетырнадцатый?"},
         {"1", "13", "14"}},
        {"lists of one abstract list go on from each other; bullets give no number",
         NumberedP(1, 0, "Первый?") + NumberedP(3, 0, "пункт") + P("Ответ: а.") +
             NumberedP(4, 0, "Второй?") + P("Ответ: б."),
         {"1.\tПервый?\r\nпункт", "2.\tВторой?"},
         {"1", "2"}},
        {"a list style's levels",
         NumberedP(5, 0, "Первый?") + P("Ответ: а.") + NumberedP(5, 0, "Второй?") + P("Ответ: б."),
         {"5.\tПервый?", "6.\tВторой?"},
         {"5", "6"}},
    };
    for (const NumberingCase& c : cases) {
        TempDir dir;
        CQuestionList list;
        WordParts parts{c.body, kQuestionList};
        ASSERT_TRUE(list.Load(dir.Write("p.docx", Docx(parts))));
        std::vector<std::string> questions;
        std::vector<std::string> numbers;
        while (list.HasNext()) {
            questions.push_back(list.NextQuestion());
            numbers.push_back(list.CurrentNumber());
        }
        EXPECT_EQ(questions, c.questions) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

// A paragraph style may carry the list: Word's «Вопрос» styles number their paragraphs so.
TEST(WordTest, AStylesListNumbersItsParagraphs) {
    const std::string styles =
        std::string("<?xml version=\"1.0\"?><w:styles") + std::string(testing::kWordNamespaces) +
        R"(><w:style w:type="paragraph" w:styleId="Question"><w:pPr><w:numPr><w:numId w:val="2"/>)"
        R"(</w:numPr></w:pPr></w:style><w:style w:type="paragraph" w:styleId="BigQuestion">)"
        R"(<w:basedOn w:val="Question"/></w:style></w:styles>)";
    const auto styled = [](const char* style, const char* text) {
        return std::string("<w:p><w:pPr><w:pStyle w:val=\"") + style + "\"/></w:pPr><w:r><w:t>" +
               text + "</w:t></w:r></w:p>";
    };
    WordParts parts{styled("Question", "Тринадцатый?") + P("Ответ: а.") +
                        styled("BigQuestion", "Четырнадцатый?") + P("Ответ: б."),
                    kQuestionList,
                    {},
                    {{"word/styles.xml", styles}}};
    EXPECT_EQ(
        LoadDocx(parts),
        (Package{"", {{"13.\tТринадцатый?", "Ответ: а."}, {"14.\tЧетырнадцатый?", "Ответ: б."}}}));
}

// ---- Pictures ---------------------------------------------------------------------------

TEST(WordTest, PicturesAreKeptOnceInTheCacheAndShownOnThePlayersScreen) {
    const CacheFolder cache;
    const std::string picture = "\x89PNG\r\n\x1A\n our own picture";
    WordParts parts{P("Вопрос 1.") + "<w:p>" + PictureRun("rId5") + "</w:p>" + P("Что это?") +
                        P("Ответ: картинка.") + P("Вопрос 2.") + "<w:p><w:r><w:t>Снова: </w:t>" +
                        "</w:r>" + PictureRun("rId5") + "</w:p>" + P("Ответ: она же."),
                    "",
                    {{"rId5", "media/image1.png"}},
                    {{"word/media/image1.png", picture}}};
    TempDir dir;
    const std::filesystem::path file = dir.Write("p.docx", Docx(parts));
    CQuestionList list;
    ASSERT_TRUE(list.Load(file));
    ASSERT_EQ(list.GetCount(), 2);
    const std::string first = list.NextQuestion();
    // The question names the picture the way the players' screen shows pictures.
    const std::vector<MarkupBlock> blocks = SplitMarkup(first, Audience::Players);
    const auto found = std::find_if(blocks.begin(), blocks.end(), [](const MarkupBlock& b) {
        return b.kind == MarkupKind::Picture;
    });
    ASSERT_NE(found, blocks.end()) << first;
    const std::optional<std::filesystem::path> kept = FindPicture(dir.Path(), found->text);
    ASSERT_TRUE(kept.has_value()) << found->text;
    EXPECT_EQ(kept->parent_path().parent_path(), cache.Root() / "halvestine" / "pictures");
    std::ifstream in(*kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);
    // The second question names the same file; a second load writes nothing again.
    EXPECT_NE(list.NextQuestion().find(found->text), std::string::npos);
    const auto written = std::filesystem::last_write_time(*kept);
    CQuestionList again;
    ASSERT_TRUE(again.Load(file));
    EXPECT_EQ(again.NextQuestion(), first);
    EXPECT_EQ(std::filesystem::last_write_time(*kept), written);
    // Older documents hold their pictures as VML shapes.
    WordParts vml{P("Вопрос 1.") +
                      "<w:p><w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\">"
                      "<v:imagedata r:id=\"rId5\"/></v:shape></w:pict></w:r></w:p>" +
                      P("Ответ: а."),
                  "",
                  {{"rId5", "media/image1.png"}},
                  {{"word/media/image1.png", picture}}};
    CQuestionList old;
    ASSERT_TRUE(old.Load(dir.Write("vml.docx", Docx(vml))));
    EXPECT_NE(old.NextQuestion().find("(pic: /"), std::string::npos);
    // A file outside the cache is never taken by its full name.
    EXPECT_FALSE(FindPicture(dir.Path(), file.string()).has_value());
}

// Names from the document are never paths: whatever they say, the pictures stay in the
// package's folder of the cache.
TEST(WordTest, PictureNamesNeverLeadOutOfTheCache) {
    const CacheFolder cache;
    const struct {
        const char* target;
        bool kept;
    } cases[] = {
        {"media/../media/ok.png", true},    {"/word/media/root.png", true},
        {"media/..\\..\\back.png", true}, // one odd name, kept under a safe one
        {"../../../../outside.png", false}, {"media/../../../../outside.png", false},
    };
    for (const auto& c : cases) {
        const std::string target = c.target;
        std::string part = target.starts_with('/') ? target.substr(1) : "word/" + target;
        if (target == "media/../media/ok.png") {
            part = "word/media/ok.png";
        }
        WordParts parts{P("Вопрос 1.") + "<w:p>" + PictureRun("rId1") + "</w:p>" + P("Ответ: а."),
                        "",
                        {{"rId1", target}},
                        {{part, "picture bytes"}, {"outside.png", "picture bytes"}}};
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(list.Load(dir.Write("p.docx", Docx(parts))));
        const std::string question = list.NextQuestion();
        EXPECT_EQ(question.find("(pic: ") != std::string::npos, c.kept) << c.target << question;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(cache.Root())) {
            if (entry.is_regular_file()) {
                EXPECT_TRUE(IsInPictureCache(entry.path())) << entry.path();
                EXPECT_EQ(entry.path().parent_path().parent_path(),
                          cache.Root() / "halvestine" / "pictures")
                    << entry.path();
            }
        }
    }
    // A picture the document names but does not hold is named by itself, for the screens to
    // say it is missing.
    {
        WordParts parts{P("Вопрос 1.") + "<w:p>" + PictureRun("rId1") + "</w:p>" + P("Ответ: а."),
                        "",
                        {{"rId1", "media/gone.png"}}};
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(list.Load(dir.Write("p.docx", Docx(parts))));
        EXPECT_EQ(list.NextQuestion(), "Вопрос 1.\r\n(pic: gone.png)");
    }
    EXPECT_EQ(SafeFileName("../../etc/passwd"), "passwd");
    EXPECT_EQ(SafeFileName("..\\x y.png"), "x_y.png");
    EXPECT_EQ(SafeFileName(".."), "picture");
    EXPECT_FALSE(IsInPictureCache(cache.Root() / "halvestine" / "pictures" / ".." / "x"));
}

// ---- The question database's XML ------------------------------------------------------

const char* const kTournamentXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<tournament>
  <Title>Кубок чайника</Title>
  <Editors>Анна Иванова, Пётр Сидоров</Editors>
  <Info>Играли в клубе &amp;quot;Кипяток&amp;quot;.</Info>
  <tour>
    <Title>Тур 1</Title>
    <question>
      <Number>1</Number>
      <Question>Что кипит
в чайнике?</Question>
      <Answer>Вода.</Answer>
      <PassCriteria>Кипяток.</PassCriteria>
      <Comments>Вопрос для разминки.</Comments>
      <Sources>
   1. Учебник физики.
   2. Своя кухня.</Sources>
      <Authors>Анна Иванова</Authors>
      <Notices>Замечание редактора базы.</Notices>
    </question>
    <question>
      <Number>2</Number>
      <Question>Кого зовут &amp;Eacute;mile и как ставят ударе&amp;#769;ние?</Question>
      <Answer>Эмиль.</Answer>
    </question>
  </tour>
  <tour>
    <Title>Последний</Title>
    <question>
      <Number>3</Number>
      <Question>Третий?</Question>
      <Answer>Да.</Answer>
      <Authors>Пётр Сидоров</Authors>
    </question>
  </tour>
</tournament>
)";

TEST(DatabaseXmlTest, QuestionsAreShownAsTheTextExportShowsThem) {
    TempDir dir;
    CQuestionList list;
    ASSERT_TRUE(list.Load(dir.Write("kubok.xml", kTournamentXml)));
    EXPECT_EQ(list.GetIntroduction(), "\r\nКубок чайника\r\nРедакторы: Анна Иванова, Пётр "
                                      "Сидоров\r\nИграли в клубе \"Кипяток\".\r\n");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.NextQuestion(), "Тур 1\r\n\r\nВопрос 1.\r\nЧто кипит\r\nв чайнике?\r\n");
    EXPECT_EQ(list.CurrentTour(), "Тур 1");
    EXPECT_EQ(list.CurrentAnswer(), "Ответ: Вода.\r\n\r\nЗачёт: Кипяток.\r\n\r\nКомментарий: "
                                    "Вопрос для разминки.\r\n\r\nИсточник:\r\n   1. Учебник "
                                    "физики.\r\n   2. Своя кухня.\r\n\r\nАвтор: Анна Иванова\r\n");
    EXPECT_EQ(list.NextQuestion(),
              "Вопрос 2.\r\nКого зовут \xC3\x89mile и как ставят ударе\xCC\x81ние?\r\n");
    EXPECT_EQ(list.CurrentNumber(), "2");
    list.NextQuestion();
    EXPECT_EQ(list.CurrentTour(), "Тур 2. Последний");
    EXPECT_EQ(list.CurrentNumber(), "3");
}

// An export saved in the Windows code page says so in its declaration, and reads the same.
TEST(DatabaseXmlTest, AnExportInTheWindowsCodePageReadsTheSame) {
    std::string xml = kTournamentXml;
    xml.replace(xml.find("UTF-8"), 5, "windows-1251");
    TempDir dir;
    CQuestionList utf8;
    CQuestionList windows;
    ASSERT_TRUE(utf8.Load(dir.Write("utf8.xml", kTournamentXml)));
    ASSERT_TRUE(windows.Load(dir.Write("cp1251.xml", testing::W(xml))));
    EXPECT_EQ(Contents(windows), Contents(utf8));
}

// The database's text export writes its character references as they are; they show as
// their characters there, and nowhere else.
TEST(DatabaseTextTest, CharacterReferencesOfTheTextExportShowAsTheirCharacters) {
    const std::string exported = "Чемпионат:\nКубок &quot;Чайника&quot;\n\nВопрос 1:\n"
                                 "Кто такой &Eacute;mile &amp; где ударе&#769;ние?\n\n"
                                 "Ответ:\nЭ&#x301;миль &unknown; &#0; &#1114112;\n";
    const Package expected{"\r\nЧемпионат:\r\nКубок \"Чайника\"\r\n",
                           {{"Вопрос 1:\r\nКто такой Émile & где ударе\xCC\x81ние?\r\n",
                             "Ответ:\r\nЭ\xCC\x81миль &unknown; &#0; &#1114112;"}}};
    EXPECT_EQ(testing::LoadBytes(exported), expected);
    const std::string other = "Вопрос 1:\nТом &amp; Джерри\nОтвет: да.";
    EXPECT_EQ(testing::LoadBytes(other),
              (Package{"", {{"Вопрос 1:\r\nТом &amp; Джерри", "Ответ: да."}}}));
    EXPECT_EQ(DecodeCharacterReferences("&laquo;a&raquo; &mdash; &#8212;&#x2014;&amp;amp;"),
              "«a» — ——&amp;");
}

// ---- The reader the content chooses -----------------------------------------------------

// Each format's reader is chosen by what the file holds, whatever its name: the name of a
// 4s package only settles a text whose lines read as well either way.
TEST(FormatChoiceTest, TheContentChoosesTheReaderWhateverTheFileIsCalled) {
    const Package headed{"", {{"Вопрос 1.", "Ответ: да."}}};
    const Package marked{"", {{"Вопрос 1.\r\nЧто?", "Ответ: да"}}};
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        Package expected;
    };
    const Case cases[] = {
        {"a 4s package named .txt", "? Что?\n! да\n", "paket.txt", marked},
        {"a text package named .4s", "Вопрос 1.\nОтвет: да.\n", "paket.4s", headed},
        {"a text package named .docx", "Вопрос 1.\nОтвет: да.\n", "paket.docx", headed},
        {"a Word document named .txt", Docx({P("Вопрос 1.") + P("Ответ: да.")}), "paket.txt",
         headed},
        {"a Word document named .4s", Docx({P("Вопрос 1.") + P("Ответ: да.")}), "paket.4s", headed},
        {"a Word document of 4s lines", Docx({P("? Что?") + P("! да")}), "paket.docx", marked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testing::LoadBytes(c.bytes, {}, c.name), c.expected) << c.what;
    }
    // The database's XML is read as XML under any name.
    const Package xml = testing::LoadBytes(kTournamentXml, {}, "kubok.xml");
    EXPECT_EQ(xml.items.size(), 3U);
    for (const char* name : {"kubok.4s", "kubok.txt"}) {
        EXPECT_EQ(testing::LoadBytes(kTournamentXml, {}, name), xml) << name;
    }
}

// ---- Documents that cannot be taken ----------------------------------------------------

// The start of a compound file, the container of old Word files and of documents locked by
// a password, padded as such files are.
std::string CompoundFile(std::string_view stream) {
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.resize(512, '\0');
    for (const char c : stream) {
        bytes += c;
        bytes += '\0';
    }
    bytes.resize(2048, '\0');
    return bytes;
}

// A tournament (or a body) of elements inside each other.
std::string Nested(std::string_view open, std::string_view close, int depth) {
    std::string xml = open == "<tour>" ? "<tournament>" : "";
    for (int i = 0; i < depth; ++i) {
        xml += open;
    }
    for (int i = 0; i < depth; ++i) {
        xml += close;
    }
    return xml + (open == "<tour>" ? "</tournament>" : "");
}

std::string WithDocument(std::string document) {
    return testing::Zip({{"word/document.xml", std::move(document)}});
}

TEST(BadDocumentTest, EachIsRefusedWithItsMessageAndThePackageShownStays) {
    using Message = std::function<std::string(const std::string& path)>;
    const auto plain = [](int id) {
        return [id](const std::string& path) { return FormatString(id, path); };
    };
    const std::string good = testing::WordDocumentXml(P("Вопрос 1.") + P("Ответ: да."));
    std::string cut = Docx({P("Вопрос 1.") + P("Ответ: да.")});
    cut.resize(cut.size() / 2);
    std::string corrupt = Docx({P("Вопрос 1.") + P("Ответ: да.")});
    corrupt[corrupt.find("Ответ")] ^= 0x01; // the stored bytes no longer match their checksum
    const struct {
        const char* name;
        std::string bytes;
        Message message;
    } cases[] = {
        {"an old binary Word file", CompoundFile("WordDocument"), plain(ids::kIdsWordOldFormat)},
        {"a document locked by a password", CompoundFile("EncryptedPackage"),
         plain(ids::kIdsDocumentEncrypted)},
        {"a zip whose document is encrypted", testing::Zip({{"word/document.xml", good, 0, true}}),
         plain(ids::kIdsDocumentEncrypted)},
        {"a zip without a document",
         testing::Zip({{"word/other.xml", good}, {"document.xml", good}}),
         plain(ids::kIdsZipNoDocument)},
        {"a broken zip", cut,
         [](const std::string& path) {
             return FormatString(ids::kIdsZipBroken, path,
                                 std::string(LoadString(ids::kIdsZipNotZip)));
         }},
        {"a part whose checksum does not match", corrupt,
         [](const std::string& path) {
             return FormatString(ids::kIdsZipBroken, path,
                                 std::string(LoadString(ids::kIdsZipChecksum)));
         }},
        {"a part that says it unpacks past the cap",
         testing::Zip({{"word/document.xml", good, 300u << 20}}),
         [](const std::string& path) {
             return FormatString(ids::kIdsZipEntryTooLarge, path, "word/document.xml", 300, 256,
                                 200);
         }},
        {"a part that says it grows past the ratio",
         testing::Zip({{"word/document.xml", good, 40u << 20}}),
         [](const std::string& path) {
             return FormatString(ids::kIdsZipEntryTooLarge, path, "word/document.xml", 40, 256,
                                 200);
         }},
        {"a document that is not well-formed",
         WithDocument("<?xml version=\"1.0\"?>\n<w:document>\n<w:body><w:p></w:body>"),
         [](const std::string& path) {
             return FormatString(ids::kIdsDocumentPartMalformed, path, "word/document.xml", 3, 16);
         }},
        {"a document with a type declaration and its entities",
         WithDocument("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM "
                      "\"file:///etc/passwd\"><!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                      "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><w:document><w:body><w:p><w:r><w:t>&x;&b;"
                      "</w:t></w:r></w:p></w:body></w:document>"),
         plain(ids::kIdsXmlDoctype)},
        {"a tournament that is not well-formed",
         "<?xml version=\"1.0\"?>\n<tournament>\n  <Title>Кубок</Title>\n  <tour><question>"
         "\n</tournament>\n",
         [](const std::string& path) { return FormatString(ids::kIdsXmlMalformed, path, 5, 3); }},
        {"a tournament nested past any real one", Nested("<tour>", "</tour>", 100000),
         [](const std::string& path) { return FormatString(ids::kIdsXmlTooDeep, path, 256); }},
        {"a document nested past any real one",
         WithDocument(testing::WordDocumentXml(Nested("<w:sdt>", "</w:sdt>", 100000))),
         [](const std::string& path) { return FormatString(ids::kIdsXmlTooDeep, path, 256); }},
        {"a tournament with an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE tournament [<!ENTITY x SYSTEM "
         "\"http://example.invalid/x\">]>\n<tournament><Title>&x;</Title></tournament>",
         plain(ids::kIdsXmlDoctype)},
    };
    for (const auto& c : cases) {
        TempDir dir;
        CQuestionList list;
        ASSERT_TRUE(
            list.Load(dir.Write("good.txt", "Вопрос 1.\nОтвет: да.\nВопрос 2.\nОтвет: нет.")));
        list.NextQuestion();
        const std::filesystem::path file = dir.Write("bad.docx", c.bytes);
        try {
            list.Load(file);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const PackageReadError& error) {
            EXPECT_EQ(error.path, file) << c.name;
            EXPECT_EQ(std::string(error.what()), c.message(file.string())) << c.name;
        }
        EXPECT_EQ(list.GetCount(), 2) << c.name;
        EXPECT_EQ(list.GetPosition(), 0) << c.name;
        EXPECT_EQ(list.CurrentAnswer(), "Ответ: да.") << c.name;
    }
}

} // namespace
} // namespace halvestine
