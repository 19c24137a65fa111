#pragma once

#include "settings/profile_file.h"

#include <filesystem>
#include <string>

namespace halvestine {

// The program's eleven settings, each named after its key in the settings file.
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

    bool operator==(const QuizSettings&) const = default;
};

// The settings file beside the executable: its name with the extension "cfg".
std::filesystem::path GetSettingsFileName(const std::filesystem::path& executable);
// The settings file beside the running program's own executable.
std::filesystem::path GetSettingsFileName();
// Reads the eleven keys; a missing file, section or key keeps the value already held.
void LoadSettings(QuizSettings& settings, const std::filesystem::path& file);
// Writes the eleven keys in place, keeping every other line; false when the file could not
// be written (it is then left as it was), the reason in `error`.
bool SaveSettings(const QuizSettings& settings, const std::filesystem::path& file,
                  ProfileError* error = nullptr);
// The message a window shows for a failed save: «Не удалось сохранить настройки в файл …: …»
// with the file and the reason.
std::string SaveFailureMessage(const std::filesystem::path& file, const ProfileError& error);
// The sound to play at timer moment k (1, 2 or 3); empty when its switch is off.
std::string GetWarningSound(const QuizSettings& settings, int k);

} // namespace halvestine
