// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/app/app_commands.h"

#include <QApplication>
#include <QTranslator>

#include <filesystem>
#include <memory>

namespace halvestine {

class CMainFrame;
class SoundPlayer;
class SystemFileChooser;
class SystemMessageBoxes;

// Names the running program (title, version, icon) for Qt, its dialogs and its command line.
void DescribeApplication();

// The application object: start-up, the About and Exit commands, and the orderly end in which
// the main frame is destroyed before the program ends.
class CDorvantApp : public QApplication {
    Q_OBJECT
public:
    CDorvantApp(int& argc, char** argv);
    ~CDorvantApp() override;

    // Sets the locale, constructs the main frame (which reads the settings file), creates and
    // shows its window. False, after a message, when the window could not be created.
    bool InitInstance();
    // Opens the package named on the command line, as Ctrl+O opens a chosen file.
    void OpenStartPackage(const std::filesystem::path& path);
    // Without a package on the command line: the one last open, when the settings say so.
    void ReopenLastPackage();
    // Runs the message loop, writes the settings (telling the user when that fails), then
    // destroys the main frame.
    int Run();

private:
    QTranslator m_qtTranslator;
    std::unique_ptr<SystemFileChooser> m_files;
    std::unique_ptr<SystemMessageBoxes> m_messages;
    std::unique_ptr<SoundPlayer> m_sounds;
    ApplicationCommands m_commands;
    std::filesystem::path m_settingsFile;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace halvestine
