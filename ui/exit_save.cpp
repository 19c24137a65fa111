// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/exit_save.h"

#include "settings/quiz_settings.h"
#include "settings/settings_location.h"
#include "ui/message_box.h"

namespace halvestine {

bool SaveSettingsNow(const QuizSettings& settings, const std::filesystem::path& file,
                     MessageBoxes& messages, QWidget* owner) {
    if (settings.SaveOnExit == 0) {
        return true;
    }
    ProfileError error;
    bool saved = false;
    if (const std::error_code folder = CreateSettingsFolder(file)) {
        error = {ProfileFailure::System, folder, {}};
    } else {
        saved = SaveSettings(settings, file, &error);
    }
    if (!saved) {
        messages.Show(owner, SaveFailureMessage(file, error), MessageIcon::Stop);
    }
    return saved;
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
