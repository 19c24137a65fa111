#pragma once

#include "settings/quiz_settings.h"
#include "ui/notify_page.h"
#include "ui/other_page.h"

#include <array>
#include <filesystem>
#include <string>

class QWidget;

namespace halvestine {
class FileChooser;
class MessageBoxes;
} // namespace halvestine

namespace halvestine {

// The options sheet "Параметры". The object lives as long as the main frame and holds the
// run's one copy of the settings; its window exists only while it is open.
class CDorvantSheet {
public:
    // Sets up the defaults, then reads the settings file.
    explicit CDorvantSheet(std::filesystem::path settingsFile);
    // Writes the settings file when SaveOnExit is on.
    ~CDorvantSheet();
    CDorvantSheet(const CDorvantSheet&) = delete;
    CDorvantSheet& operator=(const CDorvantSheet&) = delete;

    void LoadSettings();
    bool SaveSettings();
    std::string GetWarningSound(int k) const;
    QuizSettings& Settings() { return settings; }
    const QuizSettings& Settings() const { return settings; }

    // Runs the sheet modally over owner; returns ids::kIdOk or ids::kIdCancel. Browse asks
    // files; the checks speak through messages. The window is built here and destroyed
    // before returning; it always opens on the first page.
    int DoModal(QWidget* owner, FileChooser& files, MessageBoxes& messages);

    CNotifyPage& NotifyPage() { return notifyPage; }
    COtherPage& OtherPage() { return otherPage; }

private:
    std::filesystem::path settingsFile;
    // The run's one copy of the settings; the pages edit it in place.
    QuizSettings settings;
    CNotifyPage notifyPage{settings};
    COtherPage otherPage{settings};
};

} // namespace halvestine
