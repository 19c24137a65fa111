// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "ui/documents/built_in_documents.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace halvestine {
namespace {

// Checks the built-in texts on three levels: stored bytes against the UTF-8 source, the layout of
// headings and empty lines, and what ShowTextResource leaves in a pane. Stored fetches the
// Windows-1251 bytes, Source the file they should come from, and Lines cuts decoded text into
// lines for the layout and wording tests. A missing text is recorded as a failure and comes back
// as an empty string, so callers that index into the result must check its size first.
std::string Stored(int number) {
    const std::optional<QByteArray> bytes = LoadTextResource(number);
    EXPECT_TRUE(bytes.has_value()) << number;
    return bytes ? bytes->toStdString() : std::string();
}

// The UTF-8 source the build encodes, with its LF line ends.
std::string Source(int number) {
    // Opened without QIODevice::Text, so the bytes arrive untranslated. A file that fails to open
    // reads as empty, and the comparison in the caller then fails too.
    QFile file(QStringLiteral(HALVESTINE_TEXTS_DIR "/%1.txt").arg(number));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << number;
    return file.readAll().toStdString();
}

// Splits at CRLF and drops the line ends: "a\r\n\r\nb\r\n" gives "a", "" and "b". A text must
// finish with a line end; anything left after the last one is reported and not returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The parameter is a resource number, so a failure in one text does not hide the result of the
// other.
class BuiltInText : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInText, IsItsSourceInWindows1251WithCrLfOnly) {
    const std::string stored = Stored(GetParam());
    // Stored gives an empty string for a missing text; stopping here avoids a row of follow-up
    // failures.
    ASSERT_FALSE(stored.empty());
    std::string source = Source(GetParam());
    std::string crlf;
    // Builds the expected text by putting a CR before each LF, so "a\nb" becomes "a\r\nb". The
    // source must hold bare LFs: a CRLF in it would turn into "\r\r\n" here.
    for (const char c : source) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    // Compared in both directions, so neither the decoder nor the encoder may lose or change a
    // character of the texts.
    EXPECT_EQ(DecodeWindows1251(stored), crlf);
    EXPECT_EQ(EncodeWindows1251(crlf), stored);
    // Cyrillic really is one byte a letter, not UTF-8 passed through.
    EXPECT_LT(stored.size(), crlf.size());

    EXPECT_TRUE(stored.ends_with("\r\n"));
    EXPECT_EQ(stored.find('\t'), std::string::npos);
    // The char overload is needed: searching for the C string "\0" would be a search for an empty
    // string, which matches at once.
    EXPECT_EQ(stored.find('\0'), std::string::npos);
    EXPECT_EQ(stored.find('\x98'), std::string::npos) << "a byte Windows-1251 does not define";
    // Looks at each pair from both ends: a CR at i needs an LF at i + 1, and an LF at i needs a CR
    // at i - 1. The bounds are tested first, so a CR at the very end or an LF at the start fails
    // without reading outside the string.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r') {
            ASSERT_TRUE(i + 1 < stored.size() && stored[i + 1] == '\n') << "lone CR at " << i;
        } else if (stored[i] == '\n') {
            ASSERT_TRUE(i > 0 && stored[i - 1] == '\r') << "lone LF at " << i;
        }
    }
}

// The section headings of each text, in order.
struct TextSections {
    int number;
    std::vector<std::string> headings;
};
// The lists must be complete, since the layout test compares their length with the number of
// headings it finds. A heading added to a text has to be added here as well.
const TextSections kSections[] = {
    {ids::kTextUserGuide,
     {"ПРОСМОТР ВОПРОСОВ", "ПАКЕТЫ ВОПРОСОВ", "ПЕРЕХОДЫ ПО ПАКЕТУ И ПОИСК", "КОНТРОЛЬ ВРЕМЕНИ",
      "ЭКРАН ДЛЯ ИГРОКОВ", "УПРАВЛЕНИЕ С ПУЛЬТА", "ТРЕНИРОВКА", "БРЕЙН-РИНГ",
      "НАСТРОЙКА ПАРАМЕТРОВ", "ГОРЯЧИЕ КЛАВИШИ", "СПРАВКА"}},
    {ids::kTextReadme, {"НАЗНАЧЕНИЕ", "ТЕХНИЧЕСКИЕ ТРЕБОВАНИЯ", "АВТОР"}},
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output instead of dumping the bytes of the struct.
void PrintTo(const TextSections& sections, std::ostream* out) {
    *out << "text " << sections.number;
}

class TextLayout : public ::testing::TestWithParam<TextSections> {};

TEST_P(TextLayout, SectionsStartWithACapitalHeadingAfterTwoOrThreeEmptyLines) {
    const std::vector<std::string> lines = Lines(DecodeWindows1251(Stored(GetParam().number)));
    ASSERT_GT(lines.size(), 5u);
    std::vector<std::size_t> found;
    // Starts after the four lines of the title block, whose lower rule in the user guide ends with
    // a space and would fail the check below.
    for (std::size_t i = 4; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_FALSE(lines[i].starts_with(' ')) << "line " << i;
        EXPECT_FALSE(lines[i].ends_with(' ')) << "line " << i;
        const QString line = QString::fromStdString(lines[i]);
        // A heading is longer than three characters, unchanged by upper-casing and changed by
        // lower-casing, so it holds a letter. "СПРАВКА" passes, a row of "=" fails the last test
        // and "F5" the first. QString is used because std::string would count and convert bytes,
        // not Cyrillic letters.
        if (line.size() > 3 && line == line.toUpper() && line != line.toLower()) {
            found.push_back(i);
        }
    }
    // Every line in capitals is a heading, and the headings come in their order.
    ASSERT_EQ(found.size(), GetParam().headings.size());
    for (std::size_t h = 0; h < found.size(); ++h) {
        const std::size_t at = found[h];
        SCOPED_TRACE(lines[at]);
        EXPECT_EQ(lines[at], GetParam().headings[h]);
        // Covers both reads below, at + 1 and at + 2.
        ASSERT_LT(at + 2, lines.size());
        EXPECT_TRUE(lines[at + 1].empty());
        EXPECT_FALSE(lines[at + 2].empty());
        std::size_t empty = 0;
        // Counts the empty lines directly above the heading. For a heading at 20 with 18 and 19
        // empty it looks at 19, 18 and 17 and stops with 2. The test against at keeps the unsigned
        // index from wrapping below zero.
        while (empty < at && lines[at - 1 - empty].empty()) {
            ++empty;
        }
        if (h == 0) {
            EXPECT_EQ(at, 4u) << "the first heading follows the title block's empty line";
        } else {
            EXPECT_GE(empty, 2u);
            EXPECT_LE(empty, 3u);
        }
    }
    // Paragraphs are apart by one empty line: no longer run outside the section breaks.
    std::size_t empty = 0;
    // empty is the length of the run of empty lines ending at i, and it is judged only when the
    // next line has text. Two empty lines before a paragraph give 2 and fail; runs before a
    // heading are skipped because the loop above has measured them.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        empty = lines[i].empty() ? empty + 1 : 0;
        const bool beforeHeading =
            i + 1 < lines.size() && std::find(found.begin(), found.end(), i + 1) != found.end();
        if (!beforeHeading && i + 1 < lines.size() && !lines[i + 1].empty()) {
            EXPECT_LE(empty, 1u) << "line " << i;
        }
    }
    // Lines has already removed the final line end, so an empty last entry would mean a blank line
    // at the end of the text.
    EXPECT_FALSE(lines.back().empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextLayout, ::testing::ValuesIn(kSections));

// These numbers are listed apart from kSections, so a new text needs an entry in both places to
// get the byte checks and the layout checks.
INSTANTIATE_TEST_SUITE_P(Texts, BuiltInText,
                         ::testing::Values(ids::kTextUserGuide, ids::kTextReadme));

// The lines that must stand as they are, in order; each is a whole line of the text.
void ExpectLinesInOrder(const std::vector<std::string>& lines,
                        const std::vector<std::string>& wanted) {
    // The position is kept from one wanted line to the next, which is what enforces the order.
    // With lines A, B, C and wanted B, A, the search for A starts at B, runs off the end and
    // fails.
    std::size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < lines.size() && lines[at] != line) {
            ++at;
        }
        EXPECT_LT(at, lines.size()) << "missing or out of order: " << line;
    }
}

TEST(UserGuide, HasItsTitleBlockSectionsAndTheKeysInOrder) {
    const std::vector<std::string> lines = Lines(DecodeWindows1251(Stored(ids::kTextUserGuide)));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(34, '='));
    EXPECT_EQ(lines[1], "Краткое руководство пользователя");
    EXPECT_EQ(lines[2], std::string(34, '=') + " ");
    EXPECT_EQ(lines[3], "");
    ExpectLinesInOrder(lines, {"ПРОСМОТР ВОПРОСОВ", "ПАКЕТЫ ВОПРОСОВ", "ПЕРЕХОДЫ ПО ПАКЕТУ И ПОИСК",
                               "КОНТРОЛЬ ВРЕМЕНИ", "ЭКРАН ДЛЯ ИГРОКОВ", "УПРАВЛЕНИЕ С ПУЛЬТА",
                               "ТРЕНИРОВКА", "БРЕЙН-РИНГ", "НАСТРОЙКА ПАРАМЕТРОВ",
                               "ГОРЯЧИЕ КЛАВИШИ", "СПРАВКА"});
    // Each entry is one whole line of the guide. The entry for the remote control is written as
    // two adjacent literals, which the compiler joins.
    const std::vector<std::string> keys = {
        "Открыть новый файл: Ctrl + O",
        "Следующий вопрос: Ctrl + Стрелка вправо",
        "Предыдущий вопрос: Ctrl + Стрелка влево",
        "Ответ: Ctrl + Стрелка вниз",
        "Дальше (след. вопрос или ответ): Ctrl + Enter",
        "Запустить таймер: Ctrl + Пробел",
        "Остановить таймер: Esc",
        "Пауза таймера и продолжение: Pause",
        "Параметры программы: Ctrl + P",
        "Документация: Ctrl + D",
        "Крупнее: Ctrl + \"+\" или Ctrl + \"=\"",
        "Мельче: Ctrl + \"-\"",
        "Обычный размер: Ctrl + 0",
        "Во весь экран: F11 (и в окне для игроков)",
        "Экран для игроков: F5",
        "С пульта: PageDown или Стрелка вправо - вперед, PageUp или Стрелка влево - назад, B "
        "или точка - погасить экран для игроков",
        "К вопросу по номеру: Ctrl + G",
        "Найти: Ctrl + F",
        "Найти далее: F3",
        "Найти ранее: Shift + F3",
        "Команда 1 ... 9: взят, не взят, без отметки: Alt + 1 ... Alt + 9",
        "Взят, не взят (одна команда): \"+\", \"-\"",
        "Принять предложенные отметки: Alt + Enter",
        "Результаты тренировки: Ctrl + R",
        "Табло для игроков: F4",
    };
    // The key lines follow one another directly.
    const auto first = std::find(lines.begin(), lines.end(), keys.front());
    // Both checks must come before the range is built: the first rules out a missing first key,
    // the second a list cut short, where first + keys.size() would pass the end.
    ASSERT_NE(first, lines.end());
    ASSERT_GE(std::distance(first, lines.end()), static_cast<std::ptrdiff_t>(keys.size()));
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(keys.size())),
              keys);
}

TEST(Readme, HasItsTitleBlockAndSectionsInOrder) {
    const std::vector<std::string> lines = Lines(DecodeWindows1251(Stored(ids::kTextReadme)));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(39, '*'));
    EXPECT_EQ(lines[1], "Программа \"Halvestine\".");
    EXPECT_EQ(lines[2], std::string(39, '*'));
    EXPECT_EQ(lines[3], "");
    // The teams' own answers are entered now: the list of what may come no longer says so.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("ввод собственных ответов"), std::string::npos) << line;
    }
}

TEST(LoadTextResource, HasNoTextForANumberThatIsNotOne) {
    for (const int number : {0, 131, 134, -1}) {
        EXPECT_FALSE(LoadTextResource(number).has_value()) << number;
    }
}

TEST(ShowTextResource, ReplacesTheWholeTextAndScrollsToTheFirstLine) {
    QPlainTextEdit pane;
    pane.resize(300, 120);
    pane.setReadOnly(true);
    pane.setPlainText(QStringLiteral("old line\n").repeated(500));
    pane.moveCursor(QTextCursor::End);
    pane.show();
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
    // Without a pane that is really scrolled down, finding the bar at 0 afterwards would prove
    // nothing.
    ASSERT_GT(pane.verticalScrollBar()->value(), 0);

    ASSERT_TRUE(ShowTextResource(pane, ids::kTextUserGuide));
    QString expected = QString::fromStdString(DecodeWindows1251(Stored(ids::kTextUserGuide)));
    // The pane returns its text with LF between blocks, so the stored CRLF ends are reduced before
    // comparing.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(pane.toPlainText(), expected);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0);
    EXPECT_EQ(pane.textCursor().position(), 0);
    EXPECT_TRUE(pane.isReadOnly());
}

// The call must find the text before it touches the pane; clearing first would lose "kept".
TEST(ShowTextResource, LeavesThePaneAsItWasWhenTheTextIsMissing) {
    QPlainTextEdit pane;
    pane.setPlainText(QStringLiteral("kept"));
    EXPECT_FALSE(ShowTextResource(pane, 999));
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("kept"));
}

} // namespace
} // namespace halvestine
