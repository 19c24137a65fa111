#include "ui/dorvant_app.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/settings_location.h"
#include "ui/artwork.h"
#include "ui/exit_save.h"
#include "ui/file_chooser.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/question_view.h"
#include "ui/sound_player.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

#include <clocale>

namespace halvestine {

CDorvantApp::CDorvantApp(int& argc, char** argv)
    : QApplication(argc, argv), files(std::make_unique<SystemFileChooser>()),
      messages(std::make_unique<SystemMessageBoxes>()) {
    setApplicationName(TableString(ids::kIdsAppTitle));
    setApplicationVersion(QStringLiteral(HALVESTINE_VERSION));
    // Lets the desktop match the window with the installed entry and its icon.
    setDesktopFileName(QStringLiteral("halvestine"));
    setQuitOnLastWindowClosed(true);
    // Icon 128 for the main window and every dialog of the program.
    setWindowIcon(MainFrameIcon());
    // The window speaks Russian, so the framework's own dialogs and menus do too.
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTranslator);
    }
}

CDorvantApp::~CDorvantApp() {
    frame.reset();
}

bool CDorvantApp::InitInstance() {
    // Russian rules for everything but numbers, which keep the English form.
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
        std::setlocale(LC_ALL, "");
    }
    std::setlocale(LC_NUMERIC, "C");

    sounds = MakeSystemSoundPlayer();
    m_settingsFile = ChooseSettingsFile(QFile::encodeName(applicationFilePath()).toStdString(),
                                        ReadSettingsEnvironment());
    frame = std::make_unique<CMainFrame>(m_settingsFile, *files, *sounds, *messages, &commands);
    commands.SetMainWindow(frame.get());
    if (!frame->Create()) {
        frame.reset();
        messages->Show(nullptr, std::string(LoadString(ids::kIdsFailedToCreateDocument)),
                       MessageIcon::Warning);
        return false;
    }
    frame->Quiz().UpdateTitle();
    frame->show();
    frame->repaint();
    frame->activateWindow();
    frame->QuestionPane()->setFocus(Qt::OtherFocusReason);
    return true;
}

void CDorvantApp::OpenStartPackage([[maybe_unused]] const std::filesystem::path& path) {
    // TO CONNECT once QuizController::OpenPackage(path) lands: open `path` here as the frame's
    // Ctrl+O handler opens a chosen file, with its errors shown the same way.
}

int CDorvantApp::Run() {
    const int result = exec();
    // The window is gone; the settings are written while a failure can still be shown.
    SaveSettingsAtExit(frame->Sheet(), m_settingsFile, *messages);
    frame.reset();
    return result;
}

} // namespace halvestine
