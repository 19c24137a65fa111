#include "ui/dorvant_app.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/quiz_settings.h"
#include "ui/artwork.h"
#include "ui/file_chooser.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/question_view.h"
#include "ui/sound_player.h"

#include <QLibraryInfo>
#include <QLocale>

#include <clocale>

namespace halvestine {

CDorvantApp::CDorvantApp(int& argc, char** argv)
    : QApplication(argc, argv), files(std::make_unique<SystemFileChooser>()),
      messages(std::make_unique<SystemMessageBoxes>()) {
    setApplicationName(TableString(ids::kIdsAppTitle));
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
    frame =
        std::make_unique<CMainFrame>(GetSettingsFileName(), *files, *sounds, *messages, &commands);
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

int CDorvantApp::Run() {
    const int result = exec();
    // The window is gone; now the frame object, whose options sheet writes the settings.
    frame.reset();
    return result;
}

} // namespace halvestine
