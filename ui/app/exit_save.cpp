// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/exit_save.h"

#include "settings/quiz_settings.h"
#include "settings/settings_location.h"
#include "ui/common/message_box.h"

namespace halvestine {
namespace {

// Creates the settings folder, then saves with `save`; a failure is shown over `owner`.
template <typename Save>
bool SaveOrSay(Save save, const std::filesystem::path& file, MessageBoxes& messages,
               QWidget* owner) {
    ProfileError error;
    bool saved = false;
    if (const std::error_code folder = CreateSettingsFolder(file)) {
        error = {ProfileFailure::System, folder, {}};
    } else {
        saved = save(&error);
    }
    if (!saved) {
        messages.Show(owner, SaveFailureMessage(file, error), MessageIcon::Stop);
    }
    return saved;
}

} // namespace

bool SaveSettingsNow(const QuizSettings& settings, const std::filesystem::path& file,
                     MessageBoxes& messages, QWidget* owner) {
    if (settings.SaveOnExit == 0) {
        return true;
    }
    return SaveOrSay([&](ProfileError* error) { return SaveSettings(settings, file, error); }, file,
                     messages, owner);
}

bool SaveSettingsAtOk(const QuizSettings& settings, bool saveOnExitWasOn,
                      const std::filesystem::path& file, MessageBoxes& messages, QWidget* owner) {
    if (settings.SaveOnExit != 0 || !saveOnExitWasOn) {
        return SaveSettingsNow(settings, file, messages, owner);
    }
    return SaveOrSay([&](ProfileError* error) { return SaveSaveOnExit(settings, file, error); },
                     file, messages, owner);
}

bool SaveSettingsAtExit(QuizSettings& settings, const std::filesystem::path& file,
                        MessageBoxes& messages) {
    const bool saved = SaveSettingsNow(settings, file, messages, nullptr);
    // Written (or reported) here; the sheet's own save when it is destroyed would only repeat
    // it, and silently.
    settings.SaveOnExit = 0;
    return saved;
}

} // namespace halvestine
