// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/command_line.h"
#include "version.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using Outcome = CommandLine::Outcome;

// Feeds word lists to ParseCommandLine and checks which of three outcomes comes back: Print with a
// text, Run with an optional package path, or Fail with a message. Arguments puts a program path
// in front, as in a real argument list, so the case tables hold just what a user would type.
// Absolute computes the path expected for a relative file name.
QStringList Arguments(const std::vector<const char*>& words) {
    QStringList list{QStringLiteral("/usr/bin/halvestine")};
    for (const char* word : words) {
        list << QString::fromUtf8(word);
    }
    return list;
}

// Joins the name to the current directory and tidies it as text, without needing the file to
// exist: "./a/../пакет" becomes "пакет" in the current directory.
std::filesystem::path Absolute(const QString& path) {
    return std::filesystem::path(
        QDir::cleanPath(QDir::current().absoluteFilePath(path)).toStdString());
}

const std::string kVersionLine = std::string("Halvestine ") + halvestine::kProgramVersion + "\n";

// Help wins over the version in either position, and both win over a package name or an unknown
// option on the same line. No package is handed on in these cases.
TEST(CommandLine, AnswersHelpAndVersionWithTheirTexts) {
    const struct {
        std::vector<const char*> words;
        bool help; // otherwise the version
    } cases[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--version"}, false},
        {{"-v"}, false},
        {{"--version", "--help"}, true},
        {{"пакет.txt", "--help"}, true},
        // Beside an option meant for Qt, which is still on the line before Qt takes it.
        {{"-platform", "offscreen", "--version"}, false},
        {{"--no-such-option", "-v"}, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(Arguments(c.words));
        EXPECT_EQ(line.outcome, Outcome::Print) << c.words.front();
        EXPECT_FALSE(line.package.has_value());
        if (c.help) {
            // rfind with position 0 can match only at the start, so this is a test of the prefix.
            EXPECT_EQ(line.text.rfind("Использование: halvestine [параметры] [ФАЙЛ]\n", 0), 0u)
                << line.text;
            for (const char* row :
                 {"  -h, --help      показать эту справку и выйти\n",
                  "  -v, --version   показать версию программы и выйти\n",
                  "  ФАЙЛ            пакет вопросов, который открыть при запуске\n"}) {
                EXPECT_NE(line.text.find(row), std::string::npos) << row << "\n" << line.text;
            }
        } else {
            EXPECT_EQ(line.text, kVersionLine);
        }
    }
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    // The number the build gives, in its three-part form.
    const std::string version = halvestine::kProgramVersion;
    // Two dots and nothing but digits besides: "1.2.3" passes, while "1.2" and "1.2.3-rc1" do not.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

// No word and an empty word both mean a start without a package, not an error.
TEST(CommandLine, TakesOnePackageAsAnAbsolutePath) {
    const struct {
        std::vector<const char*> words;
        std::optional<std::filesystem::path> package;
    } cases[] = {
        {{}, std::nullopt},
        {{""}, std::nullopt},
        {{"/home/игрок/пакеты/тур 1.txt"}, std::filesystem::path("/home/игрок/пакеты/тур 1.txt")},
        {{"examples/trenirovka.txt"}, Absolute(QStringLiteral("examples/trenirovka.txt"))},
        {{"./a/../пакет"}, Absolute(QStringLiteral("пакет"))},
        // After "--" a name that starts with a dash is a file.
        {{"--", "-странный.txt"}, Absolute(QStringLiteral("-странный.txt"))},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(Arguments(c.words));
        EXPECT_EQ(line.outcome, Outcome::Run);
        // back() must not be called on an empty vector, and the first case has no words.
        EXPECT_EQ(line.package, c.package) << (c.words.empty() ? "(none)" : c.words.back());
        EXPECT_TRUE(line.text.empty());
    }
}

// An unknown option is refused even when a valid file name follows it. The message names the
// option without its dashes, and for too many files it gives their number.
TEST(CommandLine, RefusesUnknownOptionsAndSecondFiles) {
    const struct {
        std::vector<const char*> words;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "halvestine: неизвестный параметр «frobnicate»\n"},
        {{"-x", "a.txt"}, "halvestine: неизвестный параметр «x»\n"},
        {{"a.txt", "b.txt"}, "halvestine: можно открыть только один файл, а указано 2\n"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(Arguments(c.words));
        EXPECT_EQ(line.outcome, Outcome::Fail) << c.message;
        // The table holds only the first line of each message; the hint about --help is common to
        // them and is added here.
        EXPECT_EQ(line.text, std::string(c.message) + "Подробнее: halvestine --help\n");
        EXPECT_FALSE(line.package.has_value());
    }
}

} // namespace
} // namespace halvestine
