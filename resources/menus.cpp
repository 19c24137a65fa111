#include "resources/menus.h"

#include "resources/resource_ids.h"

namespace halvestine {
namespace {

using namespace ids;

constexpr MenuItemSpec kSeparator{0, "", kMenuSeparator};

constexpr MenuItemSpec kFile[] = {
    {kCmdFileOpen, "&Открыть...\tCtrl+O", kMenuNone},
    {kCmdAppExit, "В&ыход", kMenuNone},
};
constexpr MenuItemSpec kQuestions[] = {
    {kCmdStep, "&Дальше\tCtrl+Enter", kMenuNone},
    kSeparator,
    {kCmdPreviousQuestion, "&Пред. вопрос\tCtrl+Влево", kMenuNone},
    {kCmdNextQuestion, "&След. вопрос\tCtrl+Вправо", kMenuNone},
    {kCmdAnswer, "&Ответ\tCtrl+Вниз", kMenuNone},
};
constexpr MenuItemSpec kTimer[] = {
    {kCmdTimerStart, "&Старт\tCtrl+Пробел", kMenuNone},
    {kCmdTimerStop, "С&топ\tEsc", kMenuNone},
};
constexpr MenuItemSpec kView[] = {
    {kCmdViewToolbar, "&Панель инструментов", kMenuNone},
    {kCmdViewStatusBar, "&Строка состояния", kMenuNone},
    kSeparator,
    {kCmdWordWrap, "Переносить слова", kMenuDisabled | kMenuChecked},
};
constexpr MenuItemSpec kService[] = {
    {kCmdOptions, "&Параметры\tCtrl+P", kMenuNone},
};
constexpr MenuItemSpec kHelp[] = {
    {kCmdDocumentation, "&Документация\tCtrl+D", kMenuNone},
    {kCmdAppAbout, "&О программе...", kMenuNone},
};

constexpr MenuPopupSpec kMainPopups[] = {
    {"&Файл", kFile}, {"&Вопросы", kQuestions}, {"&Таймер", kTimer},
    {"В&ид", kView},  {"С&ервис", kService},    {"&Справка", kHelp},
};

constexpr MenuSpec kMenus[] = {
    {kMainFrame, kMainPopups},
};

} // namespace

const MenuSpec* FindMenu(int id) {
    for (const MenuSpec& menu : kMenus) {
        if (menu.id == id) {
            return &menu;
        }
    }
    return nullptr;
}

} // namespace halvestine
