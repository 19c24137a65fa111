// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/menus.h"

#include "resources/resource_ids.h"

namespace halvestine {
namespace {

using namespace ids;

constexpr MenuItemEntry kSeparator{0, "", kMenuSeparator};

constexpr MenuItemEntry kEncodings[] = {
    {kCmdEncodingAuto, "&Автоматически", kMenuRadio},
    kSeparator,
    {kCmdEncodingWindows1251, "&Windows-1251", kMenuRadio},
    {kCmdEncodingUtf8, "&UTF-8", kMenuRadio},
    {kCmdEncodingUtf16Le, "UTF-16 &LE", kMenuRadio},
    {kCmdEncodingUtf16Be, "UTF-16 &BE", kMenuRadio},
    {kCmdEncodingKoi8R, "&KOI8-R", kMenuRadio},
    {kCmdEncodingCp866, "&CP866 (DOS)", kMenuRadio},
};
constexpr MenuItemEntry kFile[] = {
    {kCmdFileOpen, "&Открыть...\tCtrl+O", kMenuNone},
    {0, "&Кодировка", kMenuNone, kEncodings},
    kSeparator,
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
    {kCmdTimerPause, "&Пауза\tPause", kMenuNone},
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
constexpr MenuItemEntry kMarks[] = {
    {kCmdMarkTeam1, "Команда &1\tAlt+1", kMenuNone},
    {kCmdMarkTeam1 + 1, "Команда &2\tAlt+2", kMenuNone},
    {kCmdMarkTeam1 + 2, "Команда &3\tAlt+3", kMenuNone},
    {kCmdMarkTeam1 + 3, "Команда &4\tAlt+4", kMenuNone},
    {kCmdMarkTeam1 + 4, "Команда &5\tAlt+5", kMenuNone},
    {kCmdMarkTeam1 + 5, "Команда &6\tAlt+6", kMenuNone},
    {kCmdMarkTeam1 + 6, "Команда &7\tAlt+7", kMenuNone},
    {kCmdMarkTeam1 + 7, "Команда &8\tAlt+8", kMenuNone},
    {kCmdMarkTeam9, "Команда &9\tAlt+9", kMenuNone},
};
constexpr MenuItemEntry kTraining[] = {
    {kCmdTrainingTeams, "&Команды...", kMenuNone},
    kSeparator,
    {0, "&Отметки команд", kMenuNone, kMarks},
    {kCmdMarkTaken, "&Взят\t+", kMenuNone},
    {kCmdMarkNotTaken, "&Не взят\t-", kMenuNone},
    {kCmdMarkRemoved, "Вопрос &снят", kMenuNone},
    {kCmdConfirmProposals, "&Принять предложенные отметки\tAlt+Enter", kMenuNone},
    kSeparator,
    {kCmdTrainingResults, "&Результаты\tCtrl+R", kMenuNone},
    {kCmdScoreboard, "&Табло для игроков\tF4", kMenuNone},
    {kCmdTrainingList, "Все &тренировки...", kMenuNone},
};
constexpr MenuItemEntry kHelp[] = {
    {kCmdDocumentation, "&Документация\tCtrl+D", kMenuNone},
    {kCmdAppAbout, "&О программе...", kMenuNone},
};

constexpr MenuPopupEntry kMainPopups[] = {
    {"&Файл", kFile},           {"&Вопросы", kQuestions}, {"&Таймер", kTimer}, {"В&ид", kView},
    {"Тре&нировка", kTraining}, {"С&ервис", kService},    {"&Справка", kHelp},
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

namespace {

const MenuItemEntry* FindItem(std::span<const MenuItemEntry> items, int command) {
    for (const MenuItemEntry& item : items) {
        if (item.command == command && command != 0) {
            return &item;
        }
        if (const MenuItemEntry* inner = FindItem(item.submenu, command)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

const MenuItemEntry* FindMenuItem(int menu, int command) {
    if (const MenuTable* table = FindMenu(menu)) {
        for (const MenuPopupEntry& popup : table->popups) {
            if (const MenuItemEntry* item = FindItem(popup.items, command)) {
                return item;
            }
        }
    }
    return nullptr;
}

} // namespace halvestine
