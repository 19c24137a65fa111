// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"

#include <filesystem>
#include <memory>

class QWidget;

namespace halvestine {

class CNotifyPage;
class COtherPage;
class FileChooser;
class MessageBoxes;

// The options sheet "Параметры". The object lives as long as the main frame and holds the
// run's one copy of the settings; its pages are made at the first opening, and its window
// exists only while it is open.
class CDorvantSheet {
public:
    // How a run starts without a settings file: with the defaults, or as a new user with the
    // tournament's warnings.
    enum class Start { Defaults, NewUserTournament };
    // Sets up the defaults, then reads the settings file.
    explicit CDorvantSheet(std::filesystem::path settingsFile, Start start = Start::Defaults);
    // Writes the settings file when SaveOnExit is on.
    ~CDorvantSheet();
    CDorvantSheet(const CDorvantSheet&) = delete;
    CDorvantSheet& operator=(const CDorvantSheet&) = delete;

    QuizSettings& Settings() { return m_settings; }
    const std::filesystem::path& SettingsFile() const { return m_settingsFile; }
    const QuizSettings& Settings() const { return m_settings; }

    // Runs the sheet modally over owner; returns ids::kIdOk or ids::kIdCancel. Browse asks
    // files; the checks speak through messages. The window is built here and destroyed
    // before returning; it always opens on the first page.
    int DoModal(QWidget* owner, FileChooser& files, MessageBoxes& messages);

private:
    std::filesystem::path m_settingsFile;
    // The run's one copy of the settings; the pages edit it in place.
    QuizSettings m_settings;
    std::unique_ptr<CNotifyPage> m_notifyPage;
    std::unique_ptr<COtherPage> m_otherPage;
};

} // namespace halvestine
