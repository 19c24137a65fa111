#include "resources/menus.h"

#include "resources/resource_ids.h"

namespace halvestine {
namespace {

using namespace ids;

constexpr MenuItemEntry kSeparator{0, "", kMenuSeparator};

constexpr MenuItemEntry kFile[] = {
    {kCmdFileOpen, "&Открыть...\tCtrl+O", kMenuNone},
    {kCmdAppExit, "В&ыход", kMenuNone},
};
constexpr MenuItemEntry kQuestions[] = {
    {kCmdStep, "&Дальше\tCtrl+Enter", kMenuNone},
    kSeparator,
    {kCmdPreviousQuestion, "&Пред. вопрос\tCtrl+Влево", kMenuNone},
    {kCmdNextQuestion, "&След. вопрос\tCtrl+Вправо", kMenuNone},
    {kCmdAnswer, "&Ответ\tCtrl+Вниз", kMenuNone},
};
constexpr MenuItemEntry kTimer[] = {
    {kCmdTimerStart, "&Старт\tCtrl+Пробел", kMenuNone},
    {kCmdTimerStop, "С&топ\tEsc", kMenuNone},
};
constexpr MenuItemEntry kView[] = {
    {kCmdViewToolbar, "&Панель инструментов", kMenuNone},
    {kCmdViewStatusBar, "&Строка состояния", kMenuNone},
    kSeparator,
    {kCmdWordWrap, "Переносить слова", kMenuDisabled | kMenuChecked},
    kSeparator,
    {kCmdZoomIn, "&Крупнее\tCtrl++", kMenuNone},
    {kCmdZoomOut, "&Мельче\tCtrl+-", kMenuNone},
    {kCmdZoomReset, "&Обычный размер\tCtrl+0", kMenuNone},
    {kCmdPaneFont, "&Шрифт...", kMenuNone},
    kSeparator,
    {kCmdFullScreen, "&Во весь экран\tF11", kMenuNone},
    {kCmdPlayersScreen, "&Экран для игроков\tF5", kMenuNone},
};
constexpr MenuItemEntry kService[] = {
    {kCmdOptions, "&Параметры\tCtrl+P", kMenuNone},
};
constexpr MenuItemEntry kHelp[] = {
    {kCmdDocumentation, "&Документация\tCtrl+D", kMenuNone},
    {kCmdAppAbout, "&О программе...", kMenuNone},
};

constexpr MenuPopupEntry kMainPopups[] = {
    {"&Файл", kFile}, {"&Вопросы", kQuestions}, {"&Таймер", kTimer},
    {"В&ид", kView},  {"С&ервис", kService},    {"&Справка", kHelp},
};

constexpr MenuTable kMenus[] = {
    {kMainFrame, kMainPopups},
};

} // namespace

const MenuTable* FindMenu(int id) {
    for (const MenuTable& menu : kMenus) {
        if (menu.id == id) {
            return &menu;
        }
    }
    return nullptr;
}

const MenuItemEntry* FindMenuItem(int menu, int command) {
    if (const MenuTable* table = FindMenu(menu)) {
        for (const MenuPopupEntry& popup : table->popups) {
            for (const MenuItemEntry& item : popup.items) {
                if (item.command == command && (item.flags & kMenuSeparator) == 0) {
                    return &item;
                }
            }
        }
    }
    return nullptr;
}

} // namespace halvestine
