// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/dorvant_app.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/settings_location.h"
#include "training/trainings_file.h"
#include "ui/app/exit_save.h"
#include "ui/common/artwork.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/common/qt_text.h"
#include "ui/main_window/main_frame.h"
#include "ui/sound/sound_player.h"
#include "version.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

#include <clocale>

namespace halvestine {

void DescribeApplication() {
    QCoreApplication::setApplicationName(TableString(ids::kIdsAppTitle));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    // Icon 128 for the main window and every dialog of the program.
    QApplication::setWindowIcon(MainFrameIcon());
}

CDorvantApp::CDorvantApp(int& argc, char** argv)
    : QApplication(argc, argv), m_files(std::make_unique<SystemFileChooser>()),
      m_messages(std::make_unique<SystemMessageBoxes>()),
      // Cheap to make: the multimedia back end starts only when the first sound is due.
      m_sounds(MakeSystemSoundPlayer()) {
    DescribeApplication();
    QuietMultimediaChatter();
    // Lets the desktop match the window with the installed entry and its icon.
    setDesktopFileName(QStringLiteral("halvestine"));
    setQuitOnLastWindowClosed(true);
    // The window speaks Russian, so the framework's own dialogs and menus do too.
    if (m_qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&m_qtTranslator);
    }
}

CDorvantApp::~CDorvantApp() {
    m_frame.reset();
}

bool CDorvantApp::InitInstance() {
    // Russian rules for everything but numbers, which keep the English form.
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
        std::setlocale(LC_ALL, "");
    }
    std::setlocale(LC_NUMERIC, "C");

    m_settingsFile = ChooseSettingsFile(QFile::encodeName(applicationFilePath()).toStdString(),
                                        ReadSettingsEnvironment());
    m_frame = std::make_unique<CMainFrame>(m_settingsFile, *m_files, *m_sounds, *m_messages,
                                           &m_commands, CDorvantSheet::Start::NewUserTournament);
    m_commands.SetMainWindow(m_frame.get());
    if (!m_frame->Create()) {
        m_frame.reset();
        m_messages->Show(nullptr, std::string(LoadString(ids::kIdsFailedToCreateDocument)),
                         MessageIcon::Warning);
        return false;
    }
    // The trainings kept: beside the settings when they are kept beside the program.
    const std::filesystem::path trainings =
        ChooseTrainingsFile(QFile::encodeName(applicationFilePath()).toStdString(), m_settingsFile,
                            ReadDataEnvironment());
    CreateTrainingsFolder(trainings); // a folder that cannot be made is the store's to tell
    m_frame->OpenTrainings(trainings);
    m_frame->ShowAtStart();
    return true;
}

void CDorvantApp::OpenStartPackage(const std::filesystem::path& path) {
    m_frame->OpenStartPackage(path);
}

int CDorvantApp::Run() {
    const int result = exec();
    // The window is gone; the settings are written while a failure can still be shown.
    m_frame->SaveSettingsAtExit();
    m_frame.reset();
    return result;
}

} // namespace halvestine
