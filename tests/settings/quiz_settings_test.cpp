// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/quiz_settings.h"

#include "settings/profile_file.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace halvestine {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Every value in the order of the settings file, for whole-value comparisons.
std::vector<std::string> Values(const QuizSettings& s) {
    // Numbers become text so that they and the strings fit one vector, and a single EXPECT_EQ can
    // compare and print the whole settings.
    auto i = [](int v) { return std::to_string(v); };
    // The defaults test below lists its expected values by position in this order. A setting added
    // to QuizSettings has to be added here as well, or the whole-value comparisons will not notice
    // when it is lost or changed.
    return {i(s.Notification1),  i(s.Time1),         s.Sound1,
            i(s.Notification2),  i(s.Time2),         s.Sound2,
            i(s.Notification3),  i(s.Time3),         s.Sound3,
            i(s.AutoAnswer),     i(s.SaveOnExit),    s.Encoding,
            s.QuestionWord,      s.AnswerWord,       i(s.Countdown),
            i(s.TimeParts),      s.FontFamily,       i(s.FontSize),
            i(s.FontWeight),     i(s.FontItalic),    i(s.PlayersScreen),
            s.PlayersScreenName, i(s.PlayersAnswer), i(s.Remote)};
}

// The sections the later settings add after the first two: the timer's ways of counting,
// the panes' font and the players' screen.
const std::string kTimerAndViewSections = "[Timer]\n"
                                          "Countdown=0\n"
                                          "TimeParts=1\n"
                                          "[View]\n"
                                          "FontFamily=\n"
                                          "FontSize=0\n"
                                          "FontWeight=0\n"
                                          "FontItalic=0\n"
                                          "PlayersScreen=0\n"
                                          "PlayersScreenName=\n"
                                          "PlayersAnswer=1\n"
                                          "Remote=1\n";

// The exact bytes of a save of default settings where no file was before: LF line ends, and an end
// after the last line too. It is joined with kTimerAndViewSections while the program starts, so
// that constant has to be defined above it; namespace-scope objects of one source file are
// initialised from top to bottom.
const std::string kDefaultFile = "[Notification]\n"
                                 "Notification1=0\n"
                                 "Time1=50\n"
                                 "Sound1=\n"
                                 "Notification2=0\n"
                                 "Time2=60\n"
                                 "Sound2=\n"
                                 "Notification3=0\n"
                                 "Time3=70\n"
                                 "Sound3=\n"
                                 "[Other]\n"
                                 "AutoAnswer=0\n"
                                 "SaveOnExit=1\n"
                                 "Encoding=Auto\n"
                                 "QuestionWord=Вопрос\n"
                                 "AnswerWord=Ответ\n" +
                                 kTimerAndViewSections;

// Only the last extension of the file name is replaced, so quiz.old.exe gives quiz.old.cfg. A name
// without one gets .cfg added, and the dot in the directory v1.2 must not be taken for the start
// of an extension.
TEST(SettingsFileName, ExtensionReplacedByCfg) {
    const struct {
        const char* executable;
        const char* expected;
    } cases[] = {
        {"/opt/games/quiz.exe", "/opt/games/quiz.cfg"},
        {"/opt/games/quiz.old.exe", "/opt/games/quiz.old.cfg"},
        {"/opt/games/quiz", "/opt/games/quiz.cfg"},
        {"/opt/v1.2/quiz", "/opt/v1.2/quiz.cfg"},
        {"/usr/bin/halvestine", "/usr/bin/halvestine.cfg"},
        {"/home/игрок/викторина.bin", "/home/игрок/викторина.cfg"},
    };
    for (const auto& c : cases) {
        // Streaming the input names the failing row, as all the rows share this one check.
        EXPECT_EQ(GetSettingsFileName(c.executable), std::filesystem::path(c.expected))
            << c.executable;
    }
}

// Both names checked here come from the name of the test binary, settings_tests, so renaming that
// build target breaks this test.
TEST(SettingsFileName, LiesBesideTheRunningExecutable) {
    const auto file = GetSettingsFileName();
    EXPECT_TRUE(file.is_absolute()) << file;
    EXPECT_EQ(file.filename(), "settings_tests.cfg");
    // The test binary lives in the build tree, never in the directory the test runs from
    // by accident: its directory holds the binary itself.
    EXPECT_TRUE(std::filesystem::exists(file.parent_path() / "settings_tests")) << file;
}

// A missing file is no error for loading: the values held stay as they are. The save then has to
// write every section and key, not just changed ones.
TEST(LoadSettings, MissingFileKeepsDefaultsAndSaveCreatesTheFullFile) {
    TempDir dir;
    const auto file = dir.Path() / "quiz.cfg";
    QuizSettings settings;
    LoadSettings(settings, file);
    EXPECT_EQ(Values(settings),
              (std::vector<std::string>{"0", "50", "",  "0",    "60",     "",      "0", "70",
                                        "",  "0",  "1", "Auto", "Вопрос", "Ответ", "0", "1",
                                        "",  "0",  "0", "0",    "0",      "",      "1", "1"}));
    // This has to stand between the load and the save, because it shows that loading alone does
    // not create the file.
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(SaveSettings(settings, file));
    EXPECT_EQ(ReadBytes(file), kDefaultFile);
}

// One row of the table below: the raw bytes of a settings file and the check for what was loaded
// from them.
struct LoadCase {
    const char* name;
    std::string file;
    // A plain function pointer, so the lambdas of the table cannot capture anything and see only
    // the settings passed to them.
    void (*expect)(const QuizSettings&);
};

// Loading takes what the file says without correcting it. Each row starts from default settings,
// so a field that its file does not name must still hold its default.
TEST(LoadSettings, ReadsTheFileAsItStands) {
    const std::vector<LoadCase> cases = {
        {"only Other", "[Other]\nAutoAnswer=1\n",
         [](const QuizSettings& s) {
             // Starting from defaults and changing one field makes the comparison cover the other
             // fields too: reading [Other] alone must not disturb the rest.
             QuizSettings expected;
             expected.AutoAnswer = 1;
             EXPECT_EQ(Values(s), Values(expected));
         }},
        {"lower case", "[notification]\ntime1=30\n",
         [](const QuizSettings& s) { EXPECT_EQ(s.Time1, 30); }},
        {"switch stored as 5", "[Notification]\nNotification1=5\nSound1=a.wav\n",
         [](const QuizSettings& s) {
             // The 5 is kept as it is, not turned into 1, and GetWarningSound still treats the
             // switch as on.
             EXPECT_EQ(s.Notification1, 5);
             EXPECT_EQ(GetWarningSound(s, 1), "a.wav");
         }},
        {"times unchecked", "[Notification]\nNotification1=1\nTime1=80\nTime2=60\n",
         [](const QuizSettings& s) {
             // Time1=80 lies after Time2=60, and both are kept: loading neither sorts the times
             // nor limits one by another.
             EXPECT_EQ(s.Notification1, 1);
             EXPECT_EQ(s.Time1, 80);
             EXPECT_EQ(s.Time2, 60);
         }},
        {"negative and odd forms",
         "[Notification]\nTime1=-5\nTime2= 12 seconds\nTime3=abc\n[Other]\nSaveOnExit=0\n",
         [](const QuizSettings& s) {
             // The minus sign is read. For " 12 seconds" the blank before the number is skipped
             // and the text after it ignored, which gives 12. "abc" holds no number, so Time3
             // keeps its default of 70.
             EXPECT_EQ(s.Time1, -5);
             EXPECT_EQ(s.Time2, 12);
             EXPECT_EQ(s.Time3, 70);
             EXPECT_EQ(s.SaveOnExit, 0);
         }},
        {"byte-order mark", "\xEF\xBB\xBF[Notification]\nTime2=90\n",
         [](const QuizSettings& s) { EXPECT_EQ(s.Time2, 90); }},
        {"keys in the wrong section", "[Other]\nTime1=1\n[Notification]\nAutoAnswer=1\n",
         [](const QuizSettings& s) { EXPECT_EQ(Values(s), Values(QuizSettings())); }},
        {"players' screen, remote and timer",
         "[View]\r\nPlayersScreen=1\r\nPlayersScreenName=HDMI-1\r\n"
         "PlayersAnswer=0\r\nRemote=0\r\n[Timer]\r\nCountdown=1\r\nTimeParts=0\r\n",
         [](const QuizSettings& s) {
             // Each value in this file differs from its default (Remote, PlayersAnswer and
             // TimeParts start as 1, PlayersScreen and Countdown as 0), so a key that was not read
             // would show.
             EXPECT_EQ(s.Remote, 0);
             EXPECT_EQ(s.PlayersScreen, 1);
             EXPECT_EQ(s.PlayersScreenName, "HDMI-1");
             EXPECT_EQ(s.PlayersAnswer, 0);
             EXPECT_EQ(s.Countdown, 1);
             EXPECT_EQ(s.TimeParts, 0);
         }},
        // A file of an older version, without the sections: the new settings keep their
        // defaults (answer shown to the players, parts timed, no countdown).
        {"file without the new sections", "[Notification]\nTime2=45\n[Other]\nAutoAnswer=1\n",
         [](const QuizSettings& s) {
             QuizSettings expected;
             expected.Time2 = 45;
             expected.AutoAnswer = 1;
             EXPECT_EQ(Values(s), Values(expected));
             // These three repeat fields already compared above, but against fixed numbers. Were a
             // default changed in QuizSettings, expected would change with it and the comparison
             // above would still pass.
             EXPECT_EQ(s.PlayersAnswer, 1);
             EXPECT_EQ(s.TimeParts, 1);
             EXPECT_EQ(s.Countdown, 0);
         }},
        {"crlf and quotes", "[Notification]\r\nSound3 = \"/a b/c.wav\"\r\nTime3=90\r\n",
         [](const QuizSettings& s) {
             // The quotes, the blanks around the equals sign and the CR of the line end are not
             // part of the value, while the blank inside the quotes is.
             EXPECT_EQ(s.Sound3, "/a b/c.wav");
             EXPECT_EQ(s.Time3, 90);
         }},
        {"the panes' font, CR LF",
         "[Other]\r\nAutoAnswer=1\r\n[view]\r\nfontfamily = DejaVu Serif\r\nFontSize=31\r\n"
         "FontWeight=700\r\nFontItalic=1\r\n",
         [](const QuizSettings& s) {
             // The section and one key are in lower case here, and the blank inside "DejaVu Serif"
             // has to survive without quotes.
             QuizSettings expected;
             expected.AutoAnswer = 1;
             expected.FontFamily = "DejaVu Serif";
             expected.FontSize = 31;
             expected.FontWeight = 700;
             expected.FontItalic = 1;
             EXPECT_EQ(Values(s), Values(expected));
         }},
        {"font keys outside [View]", "[Other]\nFontSize=31\n[Notification]\nFontFamily=Serif\n",
         [](const QuizSettings& s) { EXPECT_EQ(Values(s), Values(QuizSettings())); }},
    };
    for (const LoadCase& c : cases) {
        // The checks run inside the row's lambda; the trace adds the row's name to their failure
        // messages.
        SCOPED_TRACE(c.name);
        // A new directory for each row, so no row can see the file of the one before.
        TempDir dir;
        const auto file = dir.Write("quiz.cfg", c.file);
        QuizSettings settings;
        LoadSettings(settings, file);
        c.expect(settings);
    }
}

// A key that is present but empty replaces the value held, whereas a missing key leaves it alone.
TEST(LoadSettings, EmptySoundValueIsEmptyNotTheDefault) {
    TempDir dir;
    const auto file = dir.Write("quiz.cfg", "[Notification]\nNotification2=1\nSound2=\n");
    QuizSettings settings;
    // The default is already empty, so without a value held beforehand the test would pass even if
    // the line were ignored.
    settings.Sound2 = "/held/before.wav";
    LoadSettings(settings, file);
    EXPECT_EQ(settings.Sound2, "");
    EXPECT_EQ(settings.Notification2, 1);
    // The switch is on here, so the empty result comes from the empty sound and not from the
    // switch.
    EXPECT_EQ(GetWarningSound(settings, 2), "");
}

// Missing keys join the section that exists, and missing sections follow at the end. [Other]
// therefore stays ahead of [Notification], though a newly created file has them the other way
// round.
TEST(SaveSettings, OnlyOtherSection_NotificationAddedAfterIt) {
    TempDir dir;
    const auto file = dir.Write("quiz.cfg", "[Other]\nAutoAnswer=1\n");
    QuizSettings settings;
    LoadSettings(settings, file);
    ASSERT_TRUE(SaveSettings(settings, file));
    EXPECT_EQ(ReadBytes(file), "[Other]\n"
                               "AutoAnswer=1\n"
                               "SaveOnExit=1\n"
                               "Encoding=Auto\n"
                               "QuestionWord=Вопрос\n"
                               "AnswerWord=Ответ\n"
                               "[Notification]\n"
                               "Notification1=0\n"
                               "Time1=50\n"
                               "Sound1=\n"
                               "Notification2=0\n"
                               "Time2=60\n"
                               "Sound2=\n"
                               "Notification3=0\n"
                               "Time3=70\n"
                               "Sound3=\n" +
                                   kTimerAndViewSections);
}

// Saving edits the user's file rather than writing it anew: comments, blank lines, unknown
// sections and keys, and even a line without an equals sign stay in their places.
TEST(SaveSettings, ForeignLinesSurviveManySaves) {
    // The text mixes the hard cases: a lower-case section, an indented key with blanks, a quoted
    // value, a foreign key in an owned section, and a last line without a line end.
    const std::string original = "; Halvestine settings, edited by hand\r\n"
                                 "\r\n"
                                 "[Window]\r\n"
                                 "Left=10\r\n"
                                 "\r\n"
                                 "[notification]\r\n"
                                 "  time2 = 45 \r\n"
                                 "; the gong\r\n"
                                 "Sound2=\"/snd/gong.wav\"\r\n"
                                 "Colour=red\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "SaveOnExit=1\r\n"
                                 "junk without equals\r\n"
                                 "[Later]\r\n"
                                 "Time1=3";
    TempDir dir;
    const auto file = dir.Write("quiz.cfg", original);
    QuizSettings settings;
    LoadSettings(settings, file);
    EXPECT_EQ(settings.Time2, 45);
    EXPECT_EQ(settings.Sound2, "/snd/gong.wav");
    // The only Time1 line stands under [Later], a section the settings do not own, so its 3 must
    // not be read and the default of 50 stays.
    EXPECT_EQ(settings.Time1, 50);

    // Known keys are rewritten where they stand: time2 keeps its indent and spelling but loses the
    // blank at its end, and Sound2 loses its quotes. Missing keys go after the last filled line of
    // their section, before the blank line that parts it from the next. The last line, Time1=3,
    // gains a CR LF so that [Timer] can start on a line of its own.
    const std::string expectedAfter = "; Halvestine settings, edited by hand\r\n"
                                      "\r\n"
                                      "[Window]\r\n"
                                      "Left=10\r\n"
                                      "\r\n"
                                      "[notification]\r\n"
                                      "  time2 = 45\r\n"
                                      "; the gong\r\n"
                                      "Sound2=/snd/gong.wav\r\n"
                                      "Colour=red\r\n"
                                      "Notification1=1\r\n"
                                      "Time1=50\r\n"
                                      "Sound1=/snd/first.wav\r\n"
                                      "Notification2=0\r\n"
                                      "Notification3=0\r\n"
                                      "Time3=70\r\n"
                                      "Sound3=\r\n"
                                      "\r\n"
                                      "[Other]\r\n"
                                      "SaveOnExit=1\r\n"
                                      "junk without equals\r\n"
                                      "AutoAnswer=0\r\n"
                                      "Encoding=Auto\r\n"
                                      "QuestionWord=Вопрос\r\n"
                                      "AnswerWord=Ответ\r\n"
                                      "[Later]\r\n"
                                      "Time1=3\r\n"
                                      "[Timer]\r\n"
                                      "Countdown=0\r\n"
                                      "TimeParts=1\r\n"
                                      "[View]\r\n"
                                      "FontFamily=\r\n"
                                      "FontSize=0\r\n"
                                      "FontWeight=0\r\n"
                                      "FontItalic=0\r\n"
                                      "PlayersScreen=0\r\n"
                                      "PlayersScreenName=\r\n"
                                      "PlayersAnswer=1\r\n"
                                      "Remote=1\r\n";
    settings.Notification1 = 1;
    settings.Sound1 = "/snd/first.wav";
    // From the second round on, a save works on its own output. A key added twice or a blank line
    // gained with each save would show here, though one save would look right.
    for (int save = 0; save < 5; ++save) {
        ASSERT_TRUE(SaveSettings(settings, file));
        EXPECT_EQ(ReadBytes(file), expectedAfter) << "save " << save;
    }
    QuizSettings reread;
    LoadSettings(reread, file);
    EXPECT_EQ(Values(reread), Values(settings));
}

// SaveSettings has to give the same bytes as writing the keys one after another with the profile
// functions, so the rules for placing lines cannot drift apart between the two ways.
TEST(SaveSettings, SameBytesAsOneWriteForEachKey) {
    // [Other] stands before [Notification] and both lack keys, so each way has to insert lines in
    // the middle of the file as well as add sections at its end.
    const std::string original = "# top\n[Other]\nSaveOnExit=0\n\n[Notification]\nTime3=5\n";
    QuizSettings settings;
    settings.Notification3 = 1;
    settings.Time3 = -8;
    settings.Sound3 = "/x/y z.wav";
    settings.SaveOnExit = 1;
    settings.Countdown = 1;
    settings.PlayersScreen = 1;
    settings.PlayersScreenName = "HDMI-1";
    settings.PlayersAnswer = 0;

    TempDir dir;
    // Two copies of the same bytes, one for each way of writing.
    const auto whole = dir.Write("whole.cfg", original);
    const auto single = dir.Write("single.cfg", original);
    ASSERT_TRUE(SaveSettings(settings, whole));

    // The order of the calls below matters. Keys a section lacks are added in the order they are
    // written, so swapping two calls would change the bytes of single.cfg and fail the comparison
    // at the end.
    const char* n = "Notification";
    ASSERT_TRUE(WriteProfileInt(single, n, "Notification1", settings.Notification1));
    ASSERT_TRUE(WriteProfileInt(single, n, "Time1", settings.Time1));
    ASSERT_TRUE(WriteProfileString(single, n, "Sound1", settings.Sound1));
    ASSERT_TRUE(WriteProfileInt(single, n, "Notification2", settings.Notification2));
    ASSERT_TRUE(WriteProfileInt(single, n, "Time2", settings.Time2));
    ASSERT_TRUE(WriteProfileString(single, n, "Sound2", settings.Sound2));
    ASSERT_TRUE(WriteProfileInt(single, n, "Notification3", settings.Notification3));
    ASSERT_TRUE(WriteProfileInt(single, n, "Time3", settings.Time3));
    ASSERT_TRUE(WriteProfileString(single, n, "Sound3", settings.Sound3));
    ASSERT_TRUE(WriteProfileInt(single, "Other", "AutoAnswer", settings.AutoAnswer));
    ASSERT_TRUE(WriteProfileInt(single, "Other", "SaveOnExit", settings.SaveOnExit));
    ASSERT_TRUE(WriteProfileString(single, "Other", "Encoding", settings.Encoding));
    ASSERT_TRUE(WriteProfileString(single, "Other", "QuestionWord", settings.QuestionWord));
    ASSERT_TRUE(WriteProfileString(single, "Other", "AnswerWord", settings.AnswerWord));
    ASSERT_TRUE(WriteProfileInt(single, "Timer", "Countdown", settings.Countdown));
    ASSERT_TRUE(WriteProfileInt(single, "Timer", "TimeParts", settings.TimeParts));
    ASSERT_TRUE(WriteProfileString(single, "View", "FontFamily", settings.FontFamily));
    ASSERT_TRUE(WriteProfileInt(single, "View", "FontSize", settings.FontSize));
    ASSERT_TRUE(WriteProfileInt(single, "View", "FontWeight", settings.FontWeight));
    ASSERT_TRUE(WriteProfileInt(single, "View", "FontItalic", settings.FontItalic));
    ASSERT_TRUE(WriteProfileInt(single, "View", "PlayersScreen", settings.PlayersScreen));
    ASSERT_TRUE(
        WriteProfileString(single, "View", "PlayersScreenName", settings.PlayersScreenName));
    ASSERT_TRUE(WriteProfileInt(single, "View", "PlayersAnswer", settings.PlayersAnswer));
    ASSERT_TRUE(WriteProfileInt(single, "View", "Remote", settings.Remote));

    // This compares the two ways only with each other; the fixed texts in the tests above hold the
    // layout itself.
    EXPECT_EQ(ReadBytes(whole), ReadBytes(single));
}

// How packages are read: the encoding by its name, the heading words in UTF-8, a blank word
// never taken.
TEST(LoadSettings, ReadsHowPackagesAreRead) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> expected; // Encoding, QuestionWord, AnswerWord
    };
    // The encoding's name is kept as written, so cp866 stays in lower case. An empty QuestionWord,
    // or an AnswerWord of blanks and a tab, leaves the default, unlike an empty sound, which is
    // taken as empty. Quotes protect the blanks around a word, so " Задача " keeps both.
    const std::vector<Case> cases = {
        {"a file from before", "[Other]\r\nAutoAnswer=1\r\n", {"Auto", "Вопрос", "Ответ"}},
        {"chosen",
         "[Other]\r\nEncoding=KOI8-R\r\nQuestionWord=Вопрос №\r\nAnswerWord=Ответы\r\n",
         {"KOI8-R", "Вопрос №", "Ответы"}},
        {"blank words",
         "[Other]\nEncoding=UTF-8\nQuestionWord=\nAnswerWord=  \t\n",
         {"UTF-8", "Вопрос", "Ответ"}},
        {"quoted and lower case",
         "[other]\nencoding = \"cp866\"\nquestionword = \" Задача \"\n",
         {"cp866", " Задача ", "Ответ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.Write("quiz.cfg", c.file);
        QuizSettings settings;
        LoadSettings(settings, file);
        EXPECT_EQ((std::vector<std::string>{settings.Encoding, settings.QuestionWord,
                                            settings.AnswerWord}),
                  c.expected);
        // Written back, they read the same.
        ASSERT_TRUE(SaveSettings(settings, file));
        // For the quoted row this means the save has to write the word so that its outer blanks
        // are not trimmed when it is read again.
        QuizSettings reread;
        LoadSettings(reread, file);
        EXPECT_EQ(Values(reread), Values(settings));
    }
}

// Long values must be neither cut nor split in the middle of a character, in writing or in
// reading.
TEST(SaveSettings, LongCyrillicPathsSurviveWhole) {
    std::string path = "/home/пользователь";
    // size() counts bytes, and a Cyrillic letter takes two in UTF-8. The start has 30 bytes and
    // each round adds 57, so twelve rounds reach 714, and the file name below brings the path to
    // 727.
    while (path.size() < 700) {
        path += "/очень длинная папка со звуками";
    }
    path += "/гонг.wav";
    ASSERT_GT(path.size(), 259u);

    TempDir dir;
    const auto file = dir.Path() / "quiz.cfg";
    QuizSettings settings;
    settings.Sound1 = path;
    // The two paths differ only in their last character, so a value cut short at its end would be
    // noticed.
    settings.Sound3 = path + "3";
    ASSERT_TRUE(SaveSettings(settings, file));

    QuizSettings reread;
    LoadSettings(reread, file);
    EXPECT_EQ(reread.Sound1, path);
    EXPECT_EQ(reread.Sound3, path + "3");
    // Checks the raw line as well: the path stands whole on one line and without quotes, although
    // it contains blanks.
    EXPECT_NE(ReadBytes(file).find("Sound1=" + path + "\n"), std::string::npos);
}

// A save that replaces the file with a new one would give it fresh permissions unless it carried
// the old ones over; 0604 is unusual enough not to arise by default.
TEST(SaveSettings, KeepsPermissionBits) {
    TempDir dir;
    const auto file = dir.Write("quiz.cfg", kDefaultFile);
    ::chmod(file.c_str(), 0604);
    QuizSettings settings;
    settings.Time2 = 99;
    ASSERT_TRUE(SaveSettings(settings, file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode and leaves the permission bits with setuid,
    // setgid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// Every failed save leaves the old bytes and says so.
class FailedSave : public ::testing::Test {
protected:
    // The file ends with a comment line that the settings do not own, and Time2 differs from the
    // 60 in the file, so a save that went through, even in part, would change the bytes.
    void SetUp() override {
        file = dir.Write("quiz.cfg", kDefaultFile + "; keep me\n");
        changed.Time2 = 123;
    }
    // Looks at the directory as well as the file, so a temporary file left behind by a failed save
    // is caught too. The file has to be readable again before this is called, which is why the
    // tests restore its mode first.
    void ExpectUntouched() {
        EXPECT_EQ(ReadBytes(file), kDefaultFile + "; keep me\n");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"quiz.cfg"});
    }

    TempDir dir;
    std::filesystem::path file;
    QuizSettings changed;
};

TEST_F(FailedSave, DirectoryWithoutWriteAccess) {
    ::chmod(dir.Path().c_str(), 0555);
    // A user such as root may write in spite of the mode, and then the save would succeed. The
    // mode is put back before the skip, because GTEST_SKIP leaves the test at once.
    if (::access(dir.Path().c_str(), W_OK) == 0) {
        ::chmod(dir.Path().c_str(), 0755);
        GTEST_SKIP() << "this user may write into any directory";
    }
    ProfileError error;
    EXPECT_FALSE(SaveSettings(changed, file, &error));
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(error.failure, ProfileFailure::System);
    // The system's own error code has to reach the caller, since the message about missing access
    // rights is chosen from it.
    EXPECT_EQ(error.system.value(), EACCES);
    EXPECT_EQ(SaveFailureMessage(file, error), "Не удалось сохранить параметры в файл «" +
                                                   file.string() +
                                                   "»: нет прав доступа к файлу или к его папке.");
    ExpectUntouched();
}

// Root too: the permission bits say the file is to stay as it is.
TEST_F(FailedSave, ReadOnlyFile) {
    ::chmod(file.c_str(), 0444);
    ProfileError error;
    EXPECT_FALSE(SaveSettings(changed, file, &error));
    // The directory is still writable here, so replacing the file by a rename would be possible.
    // The refusal has to come from looking at the file's mode, and it has its own kind of failure
    // and its own wording.
    EXPECT_EQ(error.failure, ProfileFailure::ReadOnly);
    EXPECT_EQ(SaveFailureMessage(file, error), "Не удалось сохранить параметры в файл «" +
                                                   file.string() +
                                                   "»: файл доступен только для чтения.");
    ::chmod(file.c_str(), 0644);
    ExpectUntouched();
}

// Mode 0200 allows writing but not reading. A save needs the old lines in order to keep them, so
// it has to fail rather than write a file without them.
TEST_F(FailedSave, UnreadableFile) {
    ::chmod(file.c_str(), 0200);
    // As with the directory, a user who can read the file anyway would see the save succeed, so
    // there is nothing to test.
    if (::access(file.c_str(), R_OK) == 0) {
        ::chmod(file.c_str(), 0644);
        GTEST_SKIP() << "this user may read any file";
    }
    ProfileError error;
    EXPECT_FALSE(SaveSettings(changed, file, &error));
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(error.failure, ProfileFailure::System);
    EXPECT_EQ(error.system.value(), EACCES);
    EXPECT_EQ(SaveFailureMessage(file, error), "Не удалось сохранить параметры в файл «" +
                                                   file.string() +
                                                   "»: нет прав доступа к файлу или к его папке.");
    ExpectUntouched();
}

// Covers a failure after writing has begun, when the old file must still be whole and nothing
// half-written may remain.
TEST_F(FailedSave, DiskRefusesTheBytes) {
    // A file-size limit below the new file's size makes the write itself fail part-way.
    changed.Sound1 = std::string(4096, 'a');
    // By default SIGXFSZ ends the process. With the signal ignored, a write beyond the limit
    // returns EFBIG instead, and the save can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit goes down. The hard limit stays, so a process without special rights can
    // raise the soft one again afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ProfileError error;
    // The result is kept and checked later because the limit and the signal handler apply to the
    // whole process. Both have to be restored before the checks, which may write output of their
    // own.
    const bool saved = SaveSettings(changed, file, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.system.value(), EFBIG);
    EXPECT_EQ(SaveFailureMessage(file, error), "Не удалось сохранить параметры в файл «" +
                                                   file.string() +
                                                   "»: файл больше, чем разрешено.");
    ExpectUntouched();
}

TEST_F(FailedSave, LineBreakInSoundPath) {
    // A value takes one line, so the part after the break would become a line of its own and be
    // lost on reading. The save refuses the whole file instead, and the message names the key.
    changed.Sound3 = "/snd/two\nlines.wav";
    ProfileError error;
    EXPECT_FALSE(SaveSettings(changed, file, &error));
    EXPECT_EQ(error.failure, ProfileFailure::ValueNotWritable);
    EXPECT_EQ(SaveFailureMessage(file, error),
              "Не удалось сохранить параметры в файл «" + file.string() +
                  "»: значение «Sound3» содержит перевод строки, а в файле настроек у значения "
                  "одна строка.");
    ExpectUntouched();
}

TEST(SaveSettings, FailsWhereTheFileCannotBeAndSaysWhy) {
    TempDir dir;
    const QuizSettings settings;
    const auto inMissing = dir.Path() / "missing" / "quiz.cfg";
    // The one error object serves several failing calls. Each has to overwrite what the last one
    // left, or the next message would give the wrong reason.
    ProfileError error;
    EXPECT_FALSE(SaveSettings(settings, inMissing, &error));
    // Saving does not create the missing parent folder.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
    EXPECT_EQ(SaveFailureMessage(inMissing, error), "Не удалось сохранить параметры в файл «" +
                                                        inMissing.string() +
                                                        "»: папка файла не существует.");

    // An empty path stands for an unknown place of the settings file and gets a reason of its own.
    EXPECT_FALSE(SaveSettings(settings, std::filesystem::path(), &error));
    EXPECT_EQ(SaveFailureMessage({}, error),
              "Не удалось сохранить параметры в файл «»: неизвестно, где лежит файл настроек.");

    std::filesystem::create_directory(dir.Path() / "dir.cfg");
    EXPECT_FALSE(SaveSettings(settings, dir.Path() / "dir.cfg", &error));
    // The path in the message is the one passed in, not one kept in the error, so a short made-up
    // path will do here.
    EXPECT_EQ(SaveFailureMessage("/a/dir.cfg", error),
              "Не удалось сохранить параметры в файл «/a/dir.cfg»: на месте файла лежит папка, "
              "канал или устройство.");
    // The same settings save without trouble into the same directory, so the failures above come
    // from the paths alone.
    EXPECT_TRUE(SaveSettings(settings, dir.Path() / "quiz.cfg"));
}

// A settings path naming a huge file: loading keeps the values held, and a save says why it
// cannot be made rather than running out of memory.
TEST(SaveSettings, FileBeyondTheSizeLimitIsLeftAndTheMessageSaysWhy) {
    TempDir dir;
    const auto file = dir.Write("quiz.cfg", "[Notification]\nTime2=90\n");
    // truncate lengthens the file with zero bytes to one byte more than the limit, the smallest
    // size that must be refused. The readable text stays at its start.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kMaxProfileFileSize + 1)), 0);
    QuizSettings settings;
    // 42 is neither the default 60 nor the 90 in the file, so finding it after the load shows that
    // nothing was read and nothing reset.
    settings.Time2 = 42;
    LoadSettings(settings, file);
    EXPECT_EQ(settings.Time2, 42);
    ProfileError error;
    EXPECT_FALSE(SaveSettings(settings, file, &error));
    EXPECT_EQ(SaveFailureMessage(file, error), "Не удалось сохранить параметры в файл «" +
                                                   file.string() +
                                                   "»: файл больше, чем разрешено.");
    EXPECT_EQ(std::filesystem::file_size(file), kMaxProfileFileSize + 1);
}

TEST(SaveSettings, MessageForOtherSystemErrorsGivesTheCode) {
    ProfileError error;
    error.failure = ProfileFailure::System;
    // The error is made by hand: the message depends only on the path and the error, so no save
    // has to fail with this code.
    error.system = std::error_code(EBUSY, std::generic_category());
    const std::string message = SaveFailureMessage("/x.cfg", error);
    // rfind with position 0 can match only at the very start, so it returns 0 for a message that
    // begins this way and npos otherwise. The text after the bracket is left unchecked.
    EXPECT_EQ(message.rfind("Не удалось сохранить параметры в файл «/x.cfg»: системная ошибка " +
                                std::to_string(EBUSY) + " (",
                            0),
              0u)
        << message;
}

// A user's file in every line-end style: read as it stands, saved (the save must succeed),
// read back with the same values, and every line the settings do not own kept as it was.
struct LineEndCase {
    // It becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::string before;
    std::string sound1; // as read
    int time1;          // as read
    // Only the beginning of the saved file, up to the first lines the save added or changed.
    std::string after;  // once Time1 is set to 5
};

// Lets GoogleTest print a failing parameter by its name instead of as a dump of bytes.
std::ostream& operator<<(std::ostream& out, const LineEndCase& c) {
    return out << c.name;
}

class SettingsLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Goes round twice: load, change, save and compare, then load and save again. The second save must
// leave the same bytes, so a line end that was repaired once is not altered again.
TEST_P(SettingsLineEnds, ReadSavedAndReadBackKeepingOtherLines) {
    const LineEndCase& c = GetParam();
    TempDir dir;
    const auto file = dir.Write("quiz.cfg", c.before);
    QuizSettings settings;
    LoadSettings(settings, file);
    EXPECT_EQ(settings.Sound1, c.sound1);
    EXPECT_EQ(settings.Time1, c.time1);
    settings.Time1 = 5;
    ProfileError error;
    ASSERT_TRUE(SaveSettings(settings, file, &error)) << SaveFailureMessage(file, error);
    const std::string saved = ReadBytes(file);
    // Only the tail with the keys the file lacked is compared in full.
    EXPECT_EQ(saved.substr(0, c.after.size()), c.after);
    QuizSettings reread;
    LoadSettings(reread, file);
    EXPECT_EQ(Values(reread), Values(settings));
    ASSERT_TRUE(SaveSettings(reread, file));
    EXPECT_EQ(ReadBytes(file), saved) << "a second save changes nothing";
}

// Added lines take the line end of the lines beside them, not one style for the file: in
// UnterminatedHeaderAtTheEnd, [Other] gains LF lines while the section after it gains CR LF. A
// lone CR ends a line in LoneCr, but within an LF file it belongs to the value, as in /a\rb.wav. A
// CR at the very end is completed to CR LF. A path ending in CR keeps its quotes, or the CR would
// be read as part of the line end. A header without its closing bracket still opens its section.
const LineEndCase kLineEnds[] = {
    {"Lf", "; mine\n[Notification]\nTime1=9\nSound1=/a.wav\n", "/a.wav", 9,
     "; mine\n[Notification]\nTime1=5\nSound1=/a.wav\nNotification1=0\n"},
    {"CrLf", "; mine\r\n[Notification]\r\nTime1=9\r\nSound1=/a.wav\r\n", "/a.wav", 9,
     "; mine\r\n[Notification]\r\nTime1=5\r\nSound1=/a.wav\r\nNotification1=0\r\n"},
    {"LoneCr", "; mine\r[Notification]\rTime1=9\rSound1=/a.wav\r", "/a.wav", 9,
     "; mine\r[Notification]\rTime1=5\rSound1=/a.wav\rNotification1=0\r"},
    {"CrCrLf", "; mine\r\r\n[Notification]\r\r\nTime1=9\r\r\nSound1=/a.wav\r\r\n", "/a.wav", 9,
     "; mine\r\r\n[Notification]\r\r\nTime1=5\r\r\nSound1=/a.wav\r\r\nNotification1=0\r\r\n"},
    {"NoLineEndAtTheEnd", "; mine\n[Notification]\nTime1=9\nSound1=/a.wav", "/a.wav", 9,
     "; mine\n[Notification]\nTime1=5\nSound1=/a.wav\nNotification1=0\n"},
    {"LastLineEndsInCr", "; mine\n[Notification]\nTime1=9\nSound1=/a.wav\r", "/a.wav", 9,
     "; mine\n[Notification]\nTime1=5\nSound1=/a.wav\r\nNotification1=0\r\n"},
    {"StrayCrInSoundPath", "; mi\rne\n[Notification]\nSound1=/a\rb.wav\nTime1=9\n", "/a\rb.wav", 9,
     "; mi\rne\n[Notification]\nSound1=/a\rb.wav\nTime1=5\nNotification1=0\n"},
    {"QuotedSoundPathEndingInCr", "[Notification]\r\nSound1=\"/a.wav\r\"\r\n", "/a.wav\r", 50,
     "[Notification]\r\nSound1=\"/a.wav\r\"\r\nNotification1=0\r\nTime1=5\r\n"},
    {"UnterminatedHeaderAtTheEnd", "[Other]\nAutoAnswer=1\n[Notification\r", "", 50,
     "[Other]\nAutoAnswer=1\nSaveOnExit=1\nEncoding=Auto\nQuestionWord=Вопрос\nAnswerWord=Ответ\n"
     "[Notification\r\nNotification1=0\r\nTime1=5\r\n"},
    {"UnterminatedHeaderInside", "[Notification\nTime1=9\n[Other]\n", "", 9,
     "[Notification\nTime1=5\nNotification1=0\n"},
    // Notepad begins a UTF-8 file with a byte-order mark.
    {"ByteOrderMark", "\xEF\xBB\xBF[Notification]\r\nTime1=9\r\nSound1=/a.wav\r\n", "/a.wav", 9,
     "\xEF\xBB\xBF[Notification]\r\nTime1=5\r\nSound1=/a.wav\r\nNotification1=0\r\n"},
};

// The generator names each test after its row, so a failing line-end style can be seen, and run
// alone, by name.
INSTANTIATE_TEST_SUITE_P(LineEnds, SettingsLineEnds, ::testing::ValuesIn(kLineEnds),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(WarningSound, FollowsItsSwitch) {
    QuizSettings s;
    s.Sound1 = "one.wav";
    s.Sound2 = "two.wav";
    s.Sound3 = "three.wav";
    const struct {
        // The three switches, then the number of the warning asked for.
        int n1, n2, n3, k;
        const char* expected;
    } cases[] = {
        {1, 1, 1, 1, "one.wav"}, {0, 1, 1, 1, ""},          {-3, 0, 0, 1, "one.wav"},
        {1, 1, 1, 2, "two.wav"}, {1, 0, 1, 2, ""},          {1, 1, 1, 3, "three.wav"},
        {1, 1, 0, 3, ""},        {0, 0, 7, 3, "three.wav"}, {1, 1, 1, 4, ""},
        {1, 1, 1, 0, ""},        {1, 1, 1, -1, ""},
    };
    // Any value but 0 counts as on: -3 gives one.wav and 7 gives three.wav. Numbers outside 1 to
    // 3, here 4, 0 and -1, give an empty sound even with all the switches on.
    for (const auto& c : cases) {
        s.Notification1 = c.n1;
        s.Notification2 = c.n2;
        s.Notification3 = c.n3;
        EXPECT_EQ(GetWarningSound(s, c.k), c.expected) << c.n1 << c.n2 << c.n3 << " k=" << c.k;
    }
}

// A new user starts with the tournament's warnings; a settings file, however old or short,
// keeps what it says and the defaults for what it does not.
TEST(StartSettings, ANewUserGetsTheTournamentsWarningsAndAFileKeepsItsValues) {
    // All rows share this directory; they stay apart because each file is named after its row.
    TempDir dir;
    struct Case {
        const char* name;
        const char* file; // nullptr: no settings file
        // notification1 is also the value expected of Notification2, as the two agree in every
        // row.
        int notification1, time1, notification3, remote;
    };
    // The first two rows draw the line: with no file the warnings are on, but an empty file
    // already counts as a user's own and leaves them off. LoadSettings differs here, as it keeps
    // them off for a missing file too.
    const Case cases[] = {
        {"new user", nullptr, 1, 50, 1, 1},
        {"empty file", "", 0, 50, 0, 1},
        {"older file", "[Notification]\nNotification1=0\nTime1=40\n", 0, 40, 0, 1},
        {"file with the remote off", "[View]\nRemote=0\n", 0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir.Path() / (std::string(c.name) + ".cfg");
        // nullptr and an empty string are different cases: only the second creates a file, one of
        // no bytes.
        if (c.file != nullptr) {
            dir.Write(file.filename().string(), c.file);
        }
        QuizSettings settings;
        LoadStartSettings(settings, file);
        EXPECT_EQ(settings.Notification1, c.notification1);
        EXPECT_EQ(settings.Notification2, c.notification1);
        EXPECT_EQ(settings.Notification3, c.notification3);
        EXPECT_EQ(settings.Time1, c.time1);
        // The times and the empty sounds are the same for a new user as in plain defaults; only
        // the switches differ.
        EXPECT_EQ(settings.Time2, 60);
        EXPECT_EQ(settings.Time3, 70);
        EXPECT_EQ(settings.Sound1, "");
        EXPECT_EQ(settings.Remote, c.remote);
    }
}

} // namespace
} // namespace halvestine
