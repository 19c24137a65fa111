// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/quiz_settings.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace halvestine {

namespace {

constexpr const char* kNotification = "Notification";
constexpr const char* kOther = "Other";
constexpr const char* kRecent = "Recent";
constexpr const char* kTimer = "Timer";
constexpr const char* kView = "View";
constexpr const char* kBrainRing = "BrainRing";

// The keys in the order in which they are read and written.
struct Key {
    // A Word is text that cannot be blank: a blank value keeps the one held.
    enum class Kind { Int, Text, Word } kind;
    const char* section;
    const char* key;
    int QuizSettings::*intField;
    std::string QuizSettings::*textField;
};

constexpr Key Int(const char* section, const char* key, int QuizSettings::*field) {
    return {Key::Kind::Int, section, key, field, nullptr};
}
constexpr Key Text(const char* section, const char* key, std::string QuizSettings::*field) {
    return {Key::Kind::Text, section, key, nullptr, field};
}
constexpr Key Word(const char* section, const char* key, std::string QuizSettings::*field) {
    return {Key::Kind::Word, section, key, nullptr, field};
}

const Key kKeys[] = {
    Int(kNotification, "Notification1", &QuizSettings::Notification1),
    Int(kNotification, "Time1", &QuizSettings::Time1),
    Text(kNotification, "Sound1", &QuizSettings::Sound1),
    Int(kNotification, "Notification2", &QuizSettings::Notification2),
    Int(kNotification, "Time2", &QuizSettings::Time2),
    Text(kNotification, "Sound2", &QuizSettings::Sound2),
    Int(kNotification, "Notification3", &QuizSettings::Notification3),
    Int(kNotification, "Time3", &QuizSettings::Time3),
    Text(kNotification, "Sound3", &QuizSettings::Sound3),
    Int(kOther, "AutoAnswer", &QuizSettings::AutoAnswer),
    Int(kOther, "SaveOnExit", &QuizSettings::SaveOnExit),
    Text(kOther, "Encoding", &QuizSettings::Encoding),
    Word(kOther, "QuestionWord", &QuizSettings::QuestionWord),
    Word(kOther, "AnswerWord", &QuizSettings::AnswerWord),
    Int(kTimer, "Countdown", &QuizSettings::Countdown),
    Int(kTimer, "TimeParts", &QuizSettings::TimeParts),
    Text(kView, "FontFamily", &QuizSettings::FontFamily),
    Int(kView, "FontSize", &QuizSettings::FontSize),
    Int(kView, "FontWeight", &QuizSettings::FontWeight),
    Int(kView, "FontItalic", &QuizSettings::FontItalic),
    Int(kView, "PlayersScreen", &QuizSettings::PlayersScreen),
    Text(kView, "PlayersScreenName", &QuizSettings::PlayersScreenName),
    Int(kView, "PlayersAnswer", &QuizSettings::PlayersAnswer),
    Int(kView, "Remote", &QuizSettings::Remote),
    Int(kOther, "ReopenLast", &QuizSettings::ReopenLast),
    Int(kView, "Outline", &QuizSettings::Outline),
    Int(kView, "OutlineWidth", &QuizSettings::OutlineWidth),
    Int(kRecent, "Position", &QuizSettings::RecentPosition), // SaveRecentPackages writes it too
    Int(kBrainRing, "Target", &QuizSettings::RingTarget),
    Int(kBrainRing, "Time", &QuizSettings::RingTime),
    Int(kBrainRing, "RestOfTime", &QuizSettings::RingRestOfTime),
    Int(kBrainRing, "SecondTime", &QuizSettings::RingSecondTime),
    Int(kBrainRing, "Jackpot", &QuizSettings::RingJackpot),
    Int(kBrainRing, "FalseStarts", &QuizSettings::RingFalseStarts),
    Text(kBrainRing, "TeamA", &QuizSettings::RingTeamA),
    Text(kBrainRing, "TeamB", &QuizSettings::RingTeamB),
    Text(kBrainRing, "ButtonA", &QuizSettings::RingButtonA),
    Text(kBrainRing, "ButtonB", &QuizSettings::RingButtonB),
};

// The keys of the recent packages: File1 (the newest) to File10.
struct RecentKeys {
    std::string names[kMaxRecentPackages];
    RecentKeys() {
        for (std::size_t i = 0; i < kMaxRecentPackages; ++i) {
            names[i] = "File" + std::to_string(i + 1);
        }
    }
};

const RecentKeys& RecentKeyNames() {
    static const RecentKeys keys;
    return keys;
}

// The recent packages as the file lists them: empty entries and repeats left out.
std::vector<std::string> ReadRecent(const std::vector<std::optional<std::string>>& values) {
    std::vector<std::string> packages;
    for (const std::optional<std::string>& value : values) {
        if (value && !value->empty() &&
            std::find(packages.begin(), packages.end(), *value) == packages.end()) {
            packages.push_back(*value);
        }
    }
    return packages;
}

// The entries of the section [Recent] for a text: the places of the list, and the unused
// places the text still names, emptied, so that a shorter list leaves no old name behind.
std::vector<ProfileEntry> RecentEntries(const QuizSettings& settings, const ProfileText& text) {
    std::vector<ProfileEntry> entries;
    for (std::size_t i = 0; i < kMaxRecentPackages; ++i) {
        const std::string& name = RecentKeyNames().names[i];
        if (i < settings.RecentPackages.size()) {
            entries.push_back({kRecent, name, settings.RecentPackages[i]});
        } else if (const auto old = text.Find(kRecent, name); old && !old->empty()) {
            entries.push_back({kRecent, name, {}});
        }
    }
    return entries;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

void SetTournamentWarnings(QuizSettings& settings) {
    settings.Notification1 = settings.Notification2 = settings.Notification3 = 1;
    settings.Time1 = 50;
    settings.Time2 = 60;
    settings.Time3 = 70;
    settings.Sound1.clear();
    settings.Sound2.clear();
    settings.Sound3.clear();
}

void LoadStartSettings(QuizSettings& settings, const std::filesystem::path& file) {
    std::error_code error;
    // Asked before reading: a file that exists keeps its values, whatever it holds.
    const bool present = std::filesystem::exists(file, error) || error;
    if (!present) {
        SetTournamentWarnings(settings);
    }
    LoadSettings(settings, file);
}

std::filesystem::path GetSettingsFileName(const std::filesystem::path& executable) {
    // The extension is the last component's part from its last dot on, so "quiz.old.exe"
    // gives "quiz.old.cfg" and "quiz" gives "quiz.cfg".
    std::string name = executable.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    name += ".cfg";
    return executable.parent_path() / name;
}

std::filesystem::path GetSettingsFileName() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Without our own path there is no file beside us: loading keeps the defaults and
        // saving fails, rather than using whatever the current directory is.
        return {};
    }
    return GetSettingsFileName(executable);
}

void LoadSettings(QuizSettings& settings, const std::filesystem::path& file) {
    auto bytes = ReadProfileFile(file);
    if (!bytes) {
        return;
    }
    std::vector<ProfileKey> keys;
    for (const Key& key : kKeys) {
        keys.push_back({key.section, key.key});
    }
    for (const std::string& name : RecentKeyNames().names) {
        keys.push_back({kRecent, name});
    }
    const auto values = ProfileText(std::move(*bytes)).FindAll(keys);
    const std::vector<std::optional<std::string>> recent(values.begin() + std::size(kKeys),
                                                         values.end());
    // A file of an older version has no list: the one held stays.
    if (std::any_of(recent.begin(), recent.end(), [](const auto& v) { return v.has_value(); })) {
        settings.RecentPackages = ReadRecent(recent);
    }
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const Key& key = kKeys[i];
        if (!values[i]) {
            continue;
        }
        if (key.kind == Key::Kind::Int) {
            settings.*key.intField = ParseProfileInt(*values[i], settings.*key.intField);
        } else {
            // Read whole: a path is as long as the file system allows.
            if (key.kind == Key::Kind::Text || !IsBlank(*values[i])) {
                settings.*key.textField = *values[i];
            }
        }
    }
}

bool SaveSettings(const QuizSettings& settings, const std::filesystem::path& file,
                  ProfileError* error) {
    auto bytes = ReadProfileFile(file, error);
    if (!bytes) {
        return false;
    }
    // The edits are made in memory and the file replaced once, so that a failure
    // part-way never leaves half of them on disk.
    std::string integers[std::size(kKeys)];
    std::vector<ProfileEntry> entries;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const Key& key = kKeys[i];
        if (key.kind == Key::Kind::Int) {
            integers[i] = FormatProfileInt(settings.*key.intField);
        }
        entries.push_back({key.section, key.key,
                           key.kind == Key::Kind::Int ? integers[i] : settings.*key.textField});
    }
    ProfileText text(std::move(*bytes));
    const std::vector<ProfileEntry> recent = RecentEntries(settings, text);
    entries.insert(entries.end(), recent.begin(), recent.end());
    return text.WriteAll(entries, error) && ReplaceProfileFile(file, text.Bytes(), error);
}

bool SaveSaveOnExit(const QuizSettings& settings, const std::filesystem::path& file,
                    ProfileError* error) {
    const Key* key = std::find_if(std::begin(kKeys), std::end(kKeys), [](const Key& k) {
        return k.kind == Key::Kind::Int && k.intField == &QuizSettings::SaveOnExit;
    });
    return WriteProfileInt(file, key->section, key->key, settings.SaveOnExit, error);
}

bool SaveRecentPackages(const QuizSettings& settings, const std::filesystem::path& file,
                        ProfileError* error) {
    auto bytes = ReadProfileFile(file, error);
    if (!bytes) {
        return false;
    }
    ProfileText text(std::move(*bytes));
    const std::string position = FormatProfileInt(settings.RecentPosition);
    std::vector<ProfileEntry> entries = RecentEntries(settings, text);
    entries.push_back({kRecent, "Position", position});
    return text.WriteAll(entries, error) && ReplaceProfileFile(file, text.Bytes(), error);
}

void AddRecentPackage(QuizSettings& settings, const std::string& path) {
    std::vector<std::string>& recent = settings.RecentPackages;
    // A name with a line break cannot stand on a line of the settings file.
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) {
        return;
    }
    if (!recent.empty() && recent.front() == path) {
        return;
    }
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kMaxRecentPackages) {
        recent.resize(kMaxRecentPackages);
    }
    settings.RecentPosition = -1;
}

void RemoveRecentPackage(QuizSettings& settings, const std::string& path) {
    const bool newest = !settings.RecentPackages.empty() && settings.RecentPackages.front() == path;
    std::erase(settings.RecentPackages, path);
    if (newest) {
        settings.RecentPosition = -1;
    }
}

namespace {

std::string FailureReason(const ProfileError& error) {
    switch (error.failure) {
    case ProfileFailure::NoFileName:
        return std::string(LoadString(ids::kIdsSettingsNoFileName));
    case ProfileFailure::NameNotWritable:
        return FormatString(ids::kIdsSettingsNameNotWritable, error.name);
    case ProfileFailure::ValueNotWritable:
        return FormatString(ids::kIdsSettingsValueNotWritable, error.name);
    case ProfileFailure::NotAFile:
        return std::string(LoadString(ids::kIdsSettingsNotAFile));
    case ProfileFailure::ReadOnly:
        return std::string(LoadString(ids::kIdsSettingsReadOnly));
    case ProfileFailure::System:
    case ProfileFailure::None:
        break;
    }
    return SystemReasonText(error.system);
}

} // namespace

std::string SaveFailureMessage(const std::filesystem::path& file, const ProfileError& error) {
    return FormatString(ids::kIdsSettingsSaveFailed, file.string(), FailureReason(error));
}

std::string GetWarningSound(const QuizSettings& settings, int k) {
    switch (k) {
    case 1:
        return settings.Notification1 != 0 ? settings.Sound1 : std::string();
    case 2:
        return settings.Notification2 != 0 ? settings.Sound2 : std::string();
    case 3:
        return settings.Notification3 != 0 ? settings.Sound3 : std::string();
    default:
        return std::string();
    }
}

} // namespace halvestine
