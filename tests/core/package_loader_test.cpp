// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_list.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::Contents;
using testing::Join;
using testing::LoadBytes;
using testing::Package;
using testing::TempDir;
using testing::W;

// Raw Windows-1251 bytes, because LoadBytes is given file content, while the expected texts spell
// the same words in UTF-8. Both constants are string_views, so the tests turn them into
// std::string before joining them with +.
constexpr std::string_view kQuestion = "\xC2\xEE\xEF\xF0\xEE\xF1"; // Вопрос
constexpr std::string_view kAnswer = "\xCE\xF2\xE2\xE5\xF2";       // Ответ

// ---- The worked example and the line rules ---------------------------------------

const std::vector<std::string> kExampleLines = {
    "\xD2\xF3\xF0\xED\xE8\xF0 \xAB\xCE\xF1\xE5\xED\xED\xE8\xE9 \xEA\xF3\xE1\xEE\xEA\xBB. "
    "\xD2\xF3\xF0 1",
    "",
    "\xC2\xEE\xEF\xF0\xEE\xF1 1. \xD7\xF2\xEE \xEB\xE5\xE3\xF7\xE5: "
    "\xEA\xE8\xEB\xEE\xE3\xF0\xE0\xEC\xEC \xEF\xF3\xF5\xE0 \xE8\xEB\xE8 "
    "\xEA\xE8\xEB\xEE\xE3\xF0\xE0\xEC\xEC \xE6\xE5\xEB\xE5\xE7\xE0?",
    "\xCE\xF2\xE2\xE5\xF2: \xEE\xED\xE8 \xE2\xE5\xF1\xFF\xF2 "
    "\xEE\xE4\xE8\xED\xE0\xEA\xEE\xE2\xEE.",
    "\xCA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9: \xF1\xF2\xE0\xF0\xE0\xFF \xF8\xF3\xF2\xEA\xE0.",
    "",
    "  \xC2\xCE\xCF\xD0\xCE\xD1 2. \xD1\xEA\xEE\xEB\xFC\xEA\xEE \xE4\xED\xE5\xE9 \xE2 "
    "\xE2\xE8\xF1\xEE\xEA\xEE\xF1\xED\xEE\xEC \xE3\xEE\xE4\xF3?",
    "\xC2\xF0\xE5\xEC\xFF \xED\xE0 \xEE\xE1\xF1\xF3\xE6\xE4\xE5\xED\xE8\xE5 \x97 "
    "\xEC\xE8\xED\xF3\xF2\xE0.",
    "\xEE\xF2\xE2\xE5\xF2: 366",
};

// The expected package is decoded UTF-8 with CR LF between lines, whatever the file used. Each
// introduction line has a CR LF in front of it, the first one too, so the empty second line shows
// up as the closing CR LF. Question and answer texts have CR LF only between their lines; the
// first answer ends in one because an empty line stands before the second heading.
const Package kExample = {
    "\r\nТурнир «Осенний кубок». Тур 1\r\n",
    {
        {"Вопрос 1. Что легче: килограмм пуха или килограмм железа?",
         "Ответ: они весят одинаково.\r\nКомментарий: старая шутка.\r\n"},
        {"  ВОПРОС 2. Сколько дней в високосном году?\r\nВремя на обсуждение — минута.",
         "ответ: 366"},
    },
};

// Has no expected value of its own: each layout must load as kExample.
struct LayoutCase {
    const char* name;
    std::string bytes;
};

TEST(LoadTest, WorkedExampleGivesTheSameTextsWhateverTheLineEnds) {
    // The last two layouts put Ctrl+Z after the text, and nothing behind it may reach the package,
    // not even a third question heading. The "ab" is a separate literal because a hex escape takes
    // in all hex digits that follow, so "\x1Aab" would be read as one oversized escape.
    const std::vector<LayoutCase> cases = {
        {"CR LF", Join(kExampleLines, "\r\n")},
        {"LF", Join(kExampleLines, "\n")},
        {"CR LF and LF alternating",
         [] {
             std::string out;
             for (std::size_t i = 0; i < kExampleLines.size(); ++i) {
                 out += kExampleLines[i];
                 if (i + 1 < kExampleLines.size()) {
                     // Even indexes get CR LF and odd ones LF. The nine lines have eight line ends
                     // between them, four of each kind, and the last line stays open.
                     out += i % 2 == 0 ? "\r\n" : "\n";
                 }
             }
             return out;
         }()},
        {"CR LF after the last line", Join(kExampleLines, "\r\n") + "\r\n"},
        {"LF after the last line", Join(kExampleLines, "\n") + "\n"},
        {"Ctrl+Z and more lines after it",
         Join(kExampleLines, "\r\n") + "\x1A\r\n" + std::string(kQuestion) + " 3\r\n"},
        {"Ctrl+Z right after a line end", Join(kExampleLines, "\r\n") + "\r\n\x1A" + "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadBytes(c.bytes), kExample) << c.name;
    }
}

struct BytesCase {
    const char* name;
    std::string bytes;
    Package expected;
};

TEST(LoadTest, SplitsLinesByTheByteRules) {
    const std::string q(kQuestion);
    const std::string a(kAnswer);
    // A line end closes a line and opens no new one at the end of the file, so "a\n\n" is two
    // lines, "a" and an empty one, and gives "\r\na\r\n". CR alone ends lines only when the text
    // has no LF. An LF behind Ctrl+Z does not count for this: in "a\r\x1A\n" the CR is still a
    // line end and is not kept. The literal with Ctrl+Z inside a line is broken before "c", which
    // the hex escape would otherwise swallow.
    const std::vector<BytesCase> cases = {
        {"empty file", "", {"", {}}},
        {"a single line end", "\n", {"\r\n", {}}},
        {"a single CR LF", "\r\n", {"\r\n", {}}},
        {"an empty line before the end", "a\n\n", {"\r\na\r\n", {}}},
        {"a file without LF ends its lines at CR", "a\rb\rc", {"\r\na\r\nb\r\nc", {}}},
        {"CR-only line ends split headings", q + "\r" + a + " x", {"", {{"Вопрос", "Ответ x"}}}},
        {"with LF about, a lone CR stays in the line", "a\rb\nc", {"\r\na\rb\r\nc", {}}},
        {"only the CR before LF is the line end", "a\r\r\nb", {"\r\na\r\r\nb", {}}},
        {"a CR at the very end of a CR file adds no line", "a\r", {"\r\na", {}}},
        {"Ctrl+Z inside a line",
         "a\nb\x1A"
         "c\n" +
             q,
         {"\r\na\r\nb", {}}},
        {"Ctrl+Z first", "\x1A" + q + "\n", {"", {}}},
        {"Ctrl+Z after CR", "a\r\x1A\n", {"\r\na", {}}},
        {"undefined byte 0x98", "\x98", {"\r\n\uFFFD", {}}},
        {"tab, vertical tab and form feed are text", "\t\v\f", {"\r\n\t\v\f", {}}},
    };
    LoadOptions windows1251;
    // With the encoding fixed, the result for inputs of a byte or two, such as 0x98, rests on the
    // Windows-1251 table alone.
    windows1251.encoding = TextEncoding::Windows1251;
    for (const auto& c : cases) {
        EXPECT_EQ(LoadBytes(c.bytes, windows1251), c.expected) << c.name;
    }
}

// ---- The state table ------------------------------------------------------------

struct StateCase {
    const char* name;
    std::vector<std::string> lines; // UTF-8, encoded and joined with CR LF
    Package expected;
};

// Lines are gathered into the introduction, a question or an answer. A question heading opens a
// new item wherever it comes. An answer heading moves from question to answer, opens an item with
// an empty question if none has begun, and is added as a further line if an answer is already
// being gathered.
TEST(LoadTest, SortsLinesByTheStateTable) {
    const std::string longLine(5000, 'x');
    // In the look-alike case the line with a no-break space before the word does start the answer,
    // so that space counts as indentation. "1. Вопрос" and the cut-off "Вопр" stay in the
    // question. In the empty-line case the answer becomes "Ответ 1\r\n", since the empty line
    // before the next heading belongs to it.
    const std::vector<StateCase> cases = {
        {"text lines only", {"первая", "", "вторая"}, {"\r\nпервая\r\n\r\nвторая", {}}},
        {"question right after question",
         {"Вопрос 1", "Вопрос 2", "Ответ 2"},
         {"", {{"Вопрос 1", ""}, {"Вопрос 2", "Ответ 2"}}}},
        {"answer before the first question",
         {"вступление", "Ответ: без вопроса", "комментарий", "Вопрос 1"},
         {"\r\nвступление", {{"", "Ответ: без вопроса\r\nкомментарий"}, {"Вопрос 1", ""}}}},
        {"answer before the first question, then the end",
         {"Ответ: сразу"},
         {"", {{"", "Ответ: сразу"}}}},
        {"a second answer heading adds to the answer",
         {"Вопрос 1", "текст", "Ответ: первый", "пояснение", "ОТВЕТ: второй", "итог"},
         {"", {{"Вопрос 1\r\nтекст", "Ответ: первый\r\nпояснение\r\nОТВЕТ: второй\r\nитог"}}}},
        {"question marker after the last answer",
         {"Вопрос 1", "Ответ 1", "Вопрос 2"},
         {"", {{"Вопрос 1", "Ответ 1"}, {"Вопрос 2", ""}}}},
        {"empty lines stay in question and answer",
         {"Вопрос 1", "", "строка", "Ответ 1", "", "Вопрос 2"},
         {"", {{"Вопрос 1\r\n\r\nстрока", "Ответ 1\r\n"}, {"Вопрос 2", ""}}}},
        {"words that only begin with a heading word are text",
         {"Вопросы к туру", "Ответственный за тур — Иванов", "Вопрос№5"},
         {"\r\nВопросы к туру\r\nОтветственный за тур — Иванов", {{"Вопрос№5", ""}}}},
        {"look-alike lines are text",
         {"Вопрос 1", "1. Вопрос", "Вопр", "\u00A0Ответ", "\tответ: да"},
         {"", {{"Вопрос 1\r\n1. Вопрос\r\nВопр", "\u00A0Ответ\r\n\tответ: да"}}}},
        {"a long line is read whole",
         {"Вопрос 1 " + longLine, longLine, "Ответ"},
         {"", {{"Вопрос 1 " + longLine + "\r\n" + longLine, "Ответ"}}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> encoded;
        for (const auto& line : c.lines) {
            // Each line is encoded by itself and the CR LF is added afterwards, so the table can
            // list lines without their ends.
            encoded.push_back(W(line));
        }
        EXPECT_EQ(LoadBytes(Join(encoded, "\r\n")), c.expected) << c.name;
    }
}

// ---- Lines across the reader's blocks --------------------------------------------

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct BoundaryCase {
    // Also the file offset of the first line end, as this line opens the file; the cases place
    // bytes around a mebibyte edge through it.
    std::size_t firstLineLength;
    const char* lineEnd;
};

// GoogleTest prints a parameter through this operator when it reports a case; without it the
// report would show the raw bytes of the struct, a pointer among them.
std::ostream& operator<<(std::ostream& out, const BoundaryCase& c) {
    return out << c.firstLineLength << " bytes, then " << (c.lineEnd[0] == '\r' ? "CR LF" : "LF");
}

class BlockBoundaryTest : public ::testing::TestWithParam<BoundaryCase> {};

// Line ends, CR LF pairs and Ctrl+Z falling on and around the edges of large reads.
TEST_P(BlockBoundaryTest, LongLinesSurviveTheEdgesOfReads) {
    const auto [length, lineEnd] = GetParam();
    const std::string first(length, 'x');
    // Three bytes longer than a mebibyte, so the answer line crosses at least one mebibyte edge
    // wherever it begins.
    const std::string answerLine(kMiB + 3, 'y');
    // Ctrl+Z stands in the middle of a line here: the answer keeps its y's, while the "z" and the
    // question word after it must not appear in the expected package.
    const std::string bytes = first + lineEnd + std::string(kQuestion) + lineEnd +
                              std::string(kAnswer) + lineEnd + answerLine + "\x1A" + "z\n" +
                              std::string(kQuestion);
    const Package expected{"\r\n" + first, {{"Вопрос", "Ответ\r\n" + answerLine}}};
    EXPECT_EQ(LoadBytes(bytes), expected);
}

// With CR LF, a length of kMiB - 1 puts the CR in the last byte of the first mebibyte and the LF
// in the first byte of the second. At 2 * kMiB - 6 the heading word starts four bytes before the
// edge, so it is split four bytes to two. At 3 * kMiB + 1 a single line spans three edges.
INSTANTIATE_TEST_SUITE_P(AroundOneMebibyte, BlockBoundaryTest,
                         ::testing::Values(BoundaryCase{kMiB - 2, "\r\n"},
                                           BoundaryCase{kMiB - 1, "\r\n"},
                                           BoundaryCase{kMiB, "\r\n"}, BoundaryCase{kMiB - 1, "\n"},
                                           BoundaryCase{kMiB, "\n"},
                                           BoundaryCase{2 * kMiB - 6, "\r\n"},
                                           BoundaryCase{3 * kMiB + 1, "\n"}));

// A line of tens of kilobytes is decoded a piece at a time: no character may come apart
// where a piece ends, whatever its length in bytes and wherever it falls, and a malformed
// byte stays one U+FFFD.
TEST(LoadTest, LongLinesOfWideCharactersComeOutWhole) {
    // The repeated group takes 4 + 2 + 3 = 9 bytes. Moving it by zero to three bytes makes a cut
    // at a fixed offset fall at different places inside the characters.
    for (std::size_t shift = 0; shift < 4; ++shift) {
        std::string utf8Line(shift, 'a');
        std::string utf8Shown(shift, 'a');
        for (int i = 0; utf8Line.size() < 70 * 1024; ++i) {
            utf8Line += "😀ж€";
            utf8Shown += "😀ж€";
            if (i % 1000 == 999) {
                // 0xFF can't occur in UTF-8, and 0xD0 opens a two-byte character but is followed
                // by the first byte of the next emoji. Each therefore gives one U+FFFD, and the
                // emoji after them must survive.
                utf8Line += "\xFF\xD0";
                utf8Shown += "\uFFFD\uFFFD";
            }
        }
        LoadOptions utf8;
        utf8.encoding = TextEncoding::Utf8;
        const Package expectedUtf8{"", {{"Вопрос 1\r\n" + utf8Shown, "Ответ"}}};
        EXPECT_EQ(LoadBytes("Вопрос 1\n" + utf8Line + "\nОтвет\n", utf8), expectedUtf8) << shift;
        // Letters, and characters of three UTF-8 bytes that each code page holds.
        for (const auto& [encoding, words] : {std::pair{TextEncoding::Windows1251, "Жук № «ёж» — "},
                                              std::pair{TextEncoding::Koi8R, "Жук ёж ─ "},
                                              std::pair{TextEncoding::Cp866, "Жук № ░ "}}) {
            std::string cyrillic(shift, 'a');
            // The size counted is that of the UTF-8 text, not of the file. The Windows-1251 words
            // take 24 bytes in UTF-8 but 13 in the file, so with no shift the encoded line has
            // about 38,800 bytes.
            while (cyrillic.size() < 70 * 1024) {
                cyrillic += words;
            }
            LoadOptions options;
            options.encoding = encoding;
            const std::string bytes =
                testing::Encode("Вопрос 1\r\n" + cyrillic + "\r\nОтвет", encoding);
            EXPECT_EQ(LoadBytes(bytes, options),
                      (Package{"", {{"Вопрос 1\r\n" + cyrillic, "Ответ"}}}))
                << shift << " " << EncodingName(encoding);
        }
    }
}

// Lines that go into one text are gathered as they stand in the file and decoded together;
// the texts must not show where that happened. Many short lines with mixed line ends, so
// that runs of them cross the edges of reads, end at LF-only lines and at CRs kept in a line.
struct LineRunCase {
    const char* name;
    std::vector<const char*> lineEnds; // used in turn, one after each line
};

TEST(LoadTest, TextsOfManyShortLinesAreTheSameWhateverTheLineEnds) {
    const std::vector<LineRunCase> cases = {
        {"CR LF", {"\r\n"}},
        {"LF", {"\n"}},
        {"CR LF and LF in turn", {"\r\n", "\n"}},
        {"a kept CR now and then", {"\r\n", "\r\n", "\r\r\n", "\n", "\r\n"}},
    };
    const std::string line = W("строка «один»");
    for (const auto& c : cases) {
        std::string bytes;
        std::string utf8Question;
        std::string utf8Answer;
        std::size_t turn = 0;
        // Adds a line to the file and to the text it is expected in; a CR in front of the
        // CR LF stays in the line.
        const auto add = [&](const std::string& windows1251Line, std::string& utf8Text) {
            // The turn runs on from the question into the answer, so the pattern of line ends does
            // not restart at the answer heading.
            const std::string lineEnd = c.lineEnds[turn++ % c.lineEnds.size()];
            bytes += windows1251Line + lineEnd;
            // The separator goes in front of a line, and only once the text has content. That
            // works because the first line added to either text is its heading; an empty first
            // line would lose its separator. The decoder under test supplies the expected words,
            // so this test checks line handling and not the code table.
            utf8Text += (utf8Text.empty() ? "" : "\r\n") + DecodeWindows1251(windows1251Line) +
                        (lineEnd == "\r\r\n" ? "\r" : "");
        };
        add(std::string(kQuestion), utf8Question);
        // Going past one mebibyte makes the question text itself cross that edge, with the answer
        // wholly behind it.
        while (bytes.size() < kMiB + 1000) {
            add(line, utf8Question);
        }
        add(std::string(kAnswer), utf8Answer);
        for (int i = 0; i < 100; ++i) {
            // Every tenth line is empty, beginning with the one right after the answer heading, so
            // empty lines also meet each kind of line end, including the kept CR.
            add(i % 10 == 0 ? std::string() : line, utf8Answer);
        }
        const Package expected{"", {{utf8Question, utf8Answer}}};
        EXPECT_EQ(LoadBytes(bytes), expected) << c.name;
    }
}

TEST(LoadTest, CtrlZAtTheStartOfALaterReadEndsTheFile) {
    // Ctrl+Z falls on the last byte of the first mebibyte, then on the first and the second byte
    // of the next one. The question word behind it must not become an item.
    for (const std::size_t length : {kMiB - 1, kMiB, kMiB + 1}) {
        const std::string text(length, 'a');
        EXPECT_EQ(LoadBytes(text + "\x1A" + std::string(kQuestion)), (Package{"\r\n" + text, {}}))
            << length;
    }
}

// ---- What a load does to the list ------------------------------------------------

class LoadReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
        // list.
        ASSERT_TRUE(list.Load(
            dir.Write("first.txt", W("Первый пакет\nВопрос 1\nОтвет 1\nВопрос 2\nОтвет 2\n"))));
        // A load leaves the position at -1, before the first item, so two steps lead to index 1.
        // Starting away from -1 lets the tests tell a reset position from one that was left alone.
        list.NextQuestion();
        list.NextQuestion();
        ASSERT_EQ(list.GetPosition(), 1);
    }

    // Checks the position together with the texts, so that a load that fails halfway and clears or
    // replaces only part of the list is noticed.
    void ExpectFirstPackageAtSecondQuestion() {
        EXPECT_EQ(list.GetPosition(), 1);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetIntroduction(), "\r\nПервый пакет");
        EXPECT_EQ(list.CurrentAnswer(), "Ответ 2");
    }

    TempDir dir;
    // GoogleTest builds a new fixture for each test, so a test may replace this list or move from
    // it without touching the others.
    CQuestionList list;
};

TEST_F(LoadReplaceTest, ASecondPackageReplacesTheFirst) {
    ASSERT_TRUE(list.Load(dir.Write("second.txt", W("Второй\nВопрос A\nОтвет A"))));
    EXPECT_EQ(list.GetPosition(), -1);
    EXPECT_EQ(Contents(list), (Package{"\r\nВторой", {{"Вопрос A", "Ответ A"}}}));
}

TEST_F(LoadReplaceTest, AnEmptySecondPackageEmptiesTheList) {
    // An empty file is a successful load: it returns true and replaces the old package with
    // nothing, unlike a file that can't be opened.
    ASSERT_TRUE(list.Load(dir.Write("empty.txt", "")));
    EXPECT_EQ(list.GetPosition(), -1);
    EXPECT_EQ(Contents(list), (Package{"", {}}));
}

TEST_F(LoadReplaceTest, AFileThatDoesNotOpenChangesNothing) {
    // Both failed loads run before the state is checked, so neither may disturb the package or the
    // position.
    EXPECT_FALSE(list.Load(dir.Path() / "missing.txt"));
    EXPECT_FALSE(list.Load(""));
    ExpectFirstPackageAtSecondQuestion();
}

TEST_F(LoadReplaceTest, AMovedListTakesThePackageAndPositionAndLeavesItsSourceEmpty) {
    // The move carries the position along with the texts, and the source must end up like an empty
    // list, with count 0 and position -1, and not merely in some valid state.
    CQuestionList moved(std::move(list));
    EXPECT_EQ(moved.GetPosition(), 1);
    EXPECT_EQ(moved.CurrentAnswer(), "Ответ 2");
    EXPECT_EQ(list.GetCount(), 0); // NOLINT(bugprone-use-after-move): the moved-from state
    EXPECT_EQ(list.GetPosition(), -1);
    EXPECT_FALSE(list.HasNext());
    EXPECT_EQ(list.GetIntroduction(), "");

    // How the controller takes a fresh package over the one shown.
    CQuestionList fresh;
    ASSERT_TRUE(fresh.Load(dir.Write("third.txt", W("Вопрос Б\nОтвет Б"))));
    // The target still holds a package at position 1, so this shows that assignment drops the old
    // texts and takes over the position of the source, -1, as well.
    moved = std::move(fresh);
    EXPECT_EQ(moved.GetPosition(), -1);
    EXPECT_EQ(Contents(moved), (Package{"", {{"Вопрос Б", "Ответ Б"}}}));
    EXPECT_EQ(fresh.GetCount(), 0); // NOLINT(bugprone-use-after-move)
}

// The heading test on its own: the same rules as the loader's, for either marker word.
TEST(MarkerLine, TellsHeadingsFromTextThatBeginsWithTheWord) {
    // The word alone does not decide: what follows it does. A number after it makes a heading even
    // without a full stop, while "Вопрос перед вами." is a sentence. The marker also matters:
    // "Ответов: два" is an answer heading, but "Вопросов: пять" is no question heading. The word
    // may also come last, as in "Разминочный вопрос.".
    const struct {
        const char* line;
        const char* marker;
        bool heading;
    } cases[] = {
        {"Вопрос 1. Что легче?", "Вопрос", true},
        {"  ВОПРОС 2", "Вопрос", true},
        {"вопрос:", "Вопрос", true},
        {"Вопрос 12 Текст без точки", "Вопрос", true},
        {"Разминочный вопрос.", "Вопрос", true},
        {"Ответ: часы", "Ответ", true},
        {"ответ", "Ответ", true},
        {"Ответов: два", "Ответ", true},
        {"Вопросы тестировали: все", "Вопрос", false},
        {"Вопрос перед вами.", "Вопрос", false},
        {"вопроса.", "Вопрос", false},
        {"Ответьте одним словом.", "Ответ", false},
        {"Ответственный редактор", "Ответ", false},
        {"1. Вопрос", "Вопрос", false},
        {"Вопр", "Вопрос", false},
        {"Вопрос 1.", "", false},
        // the question word's line is read by the question rules, not the answer ones
        {"Вопросы:", "Вопрос", false},
        {"Вопросов: пять", "Вопрос", false},
        {"Вопрос 3 (дуплет).", "Вопрос", true},
        {"Ответ 2.", "Ответ", true},
        {"Ответ 2.", "Вопрос", false},
        {"Вопрос 2.", "Ответ", false},
    };
    for (const auto& c : cases) {
        // Line and marker are both encoded, since the test compares text in the file's code page;
        // the message prints the line in UTF-8.
        EXPECT_EQ(IsMarkerLine(W(c.line), W(c.marker)), c.heading) << c.line;
    }
}

TEST(QuestionItem, GivesEachItemWithoutMovingThePosition) {
    TempDir dir;
    CQuestionList list;
    ASSERT_TRUE(list.Load(dir.Write("p.txt", W("Тур 1\nВопрос 1.\nТекст\nОтвет: а\nВопрос 2.\n"))));
    const CQuestionItem first = list.GetItem(0);
    // The line above the first heading, "Тур 1", comes back as the start of the first item's
    // question.
    EXPECT_EQ(first.question, "Тур 1\r\nВопрос 1.\r\nТекст");
    EXPECT_EQ(first.answer, "Ответ: а");
    EXPECT_EQ(list.GetItem(1).question, "Вопрос 2.");
    EXPECT_EQ(list.GetItem(1).answer, "");
    // With two items, 2 is the first index past the end. An index outside the list gives empty
    // texts, just as a missing answer does, so callers can't tell the two apart by the text.
    EXPECT_EQ(list.GetItem(2).question, "");
    EXPECT_EQ(list.GetItem(-1).answer, "");
    EXPECT_EQ(list.GetPosition(), -1);
}

} // namespace
} // namespace halvestine
