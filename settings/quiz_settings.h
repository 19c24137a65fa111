// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/heading_words.h"
#include "settings/profile_file.h"

#include <filesystem>
#include <string>

namespace halvestine {

// The program's settings, each named after its key in the settings file: the eleven of the
// warnings and the other options, how packages are read, the timer's ways of counting, the
// look of the panes and the players' screen.
struct QuizSettings {
    int Notification1 = 0;
    int Time1 = 50;
    std::string Sound1;
    int Notification2 = 0;
    int Time2 = 60;
    std::string Sound2;
    int Notification3 = 0;
    int Time3 = 70;
    std::string Sound3;
    int AutoAnswer = 0;
    int SaveOnExit = 1;
    // How packages are read: the encoding's name ("Auto", "KOI8-R", ...) and the words their
    // question and answer headings begin with (UTF-8, never empty).
    std::string Encoding = "Auto";
    std::string QuestionWord{kDefaultQuestionWord};
    std::string AnswerWord{kDefaultAnswerWord};
    // The timer band counts the seconds left instead of the seconds passed.
    int Countdown = 0;
    // A duplet or blitz is timed part by part.
    int TimeParts = 1;
    // The panes' font, section [View]: empty or 0 for the desktop's own family, size and weight.
    std::string FontFamily;
    int FontSize = 0;   // in points
    int FontWeight = 0; // 100 thin … 400 normal … 700 bold … 900 black
    int FontItalic = 0;
    // The players' screen: open at the end of the last run, the screen it stood on, and
    // whether it shows the answer once the reader reveals it.
    int PlayersScreen = 0;
    std::string PlayersScreenName;
    int PlayersAnswer = 1;
    // A presentation remote steps the quiz: PageDown and Right on, PageUp and Left back, B
    // and «.» blank the players' screen.
    int Remote = 1;

    bool operator==(const QuizSettings&) const = default;
};

// The settings file beside the executable: its name with the extension "cfg".
std::filesystem::path GetSettingsFileName(const std::filesystem::path& executable);
// The settings file beside the running program's own executable.
std::filesystem::path GetSettingsFileName();
// Reads the keys; a missing file, section or key keeps the value already held, and so does a
// heading word left blank.
void LoadSettings(QuizSettings& settings, const std::filesystem::path& file);
// The warnings as at a tournament: signals at 50, 60 and 70 seconds, in the program's own
// sounds.
void SetTournamentWarnings(QuizSettings& settings);
// The settings a run starts with: the file's, as LoadSettings reads them; a new user, whose
// settings file is not there yet, gets the tournament's warnings.
void LoadStartSettings(QuizSettings& settings, const std::filesystem::path& file);
// Writes the keys in place, keeping every other line; false when the file could not
// be written (it is then left as it was), the reason in `error`.
bool SaveSettings(const QuizSettings& settings, const std::filesystem::path& file,
                  ProfileError* error = nullptr);
// Writes the SaveOnExit key alone, so that turning saving off holds at the next start
// though nothing else is written.
bool SaveSaveOnExit(const QuizSettings& settings, const std::filesystem::path& file,
                    ProfileError* error = nullptr);
// The message a window shows for a failed save: «Не удалось сохранить параметры в файл «…»: …»
// with the file and the reason.
std::string SaveFailureMessage(const std::filesystem::path& file, const ProfileError& error);
// The sound to play at timer moment k (1, 2 or 3); empty when its switch is off.
std::string GetWarningSound(const QuizSettings& settings, int k);

} // namespace halvestine
