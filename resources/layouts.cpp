// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/layouts.h"

#include "resources/resource_ids.h"

namespace halvestine {
namespace {

using namespace ids;
using K = ControlKind;

constexpr unsigned kTimeBox = kStyleBorder | kStyleDigitsOnly | kStyleAutoHScroll | kStyleTabStop;
constexpr unsigned kPathBox = kStyleBorder | kStyleAutoHScroll | kStyleTabStop;
constexpr unsigned kSpin = kStyleAutoBuddy | kStyleAlignRight | kStyleArrowKeys | kStyleSetBuddyInt;

constexpr ControlEntry kAbout[] = {
    {kIdcStatic, K::Icon, "", 7, 7, 16, 16, kStyleNone},
    {kIdcStatic, K::GroupBox, "", 31, 3, 143, 41, kStyleNone},
    {kIdcStatic, K::Static, "Программа \"Halvestine\"", 40, 10, 119, 8, kStyleNoPrefix},
    {kIdcStatic, K::Static, "Версия:", 40, 20, 35, 8, kStyleNone},
    {kIdcVersion, K::Static, "1.00.1", 81, 20, 45, 8, kStyleNone},
    {kIdOk, K::DefaultButton, "OK", 178, 7, 50, 14, kStyleTabStop | kStyleGroup},
    {kIdcStatic, K::Static,
     "Для получения более подробной информации о программе выберите пункт "
     "\"Документация\" в меню \"Справка\".",
     34, 49, 194, 27, kStyleWordWrap},
};

constexpr ControlEntry kTimerBand[] = {
    {kIdcTimerProgress, K::ProgressBar, "", 2, 1, 160, 14, kStyleBorder | kStyleSmooth},
    {kIdcTimerButton, K::PushButton, "Старт", 163, 1, 50, 14, kStyleTabStop},
};

constexpr ControlEntry kQuestionBand[] = {
    {kIdcStatusText, K::Static, "", 2, 1, 160, 14, kStyleCenterVertically},
    {kIdcStepButton, K::PushButton, "След. вопрос", 163, 1, 50, 14, kStyleTabStop},
};

constexpr ControlEntry kNotifyPage[] = {
    {kIdcNotification1, K::CheckBox, "Первое предупреждение (в секундах)", 15, 14, 161, 10,
     kStyleTabStop},
    {kIdcTime1, K::Edit, "", 205, 12, 34, 14, kTimeBox},
    {kIdcSpin1, K::UpDown, "Spin1", 241, 12, 8, 14, kSpin},
    {kIdcSound1, K::Edit, "", 15, 30, 178, 14, kPathBox},
    {kIdcBrowse1, K::PushButton, "Обзор...", 196, 30, 43, 14, kStyleTabStop},
    {kIdcMainTimeLabel, K::Static, "Основное время (в секундах)", 17, 62, 144, 8, kStyleGroup},
    {kIdcTime2, K::Edit, "", 205, 59, 34, 14, kTimeBox},
    {kIdcSpin2, K::UpDown, "Spin1", 243, 59, 8, 14, kSpin},
    {kIdcNotification2, K::CheckBox, "Выводить звуковой сигнал:", 16, 75, 174, 10, kStyleTabStop},
    {kIdcSound2, K::Edit, "", 16, 88, 178, 14, kPathBox},
    {kIdcBrowse2, K::PushButton, "Обзор...", 196, 88, 43, 14, kStyleTabStop},
    {kIdcNotification3, K::CheckBox, "Второе предупреждение (в секундах)", 17, 122, 176, 10,
     kStyleTabStop},
    {kIdcTime3, K::Edit, "", 205, 120, 34, 14, kTimeBox},
    {kIdcSpin3, K::UpDown, "Spin1", 241, 120, 8, 14, kSpin},
    {kIdcSound3, K::Edit, "", 15, 139, 178, 14, kPathBox},
    {kIdcBrowse3, K::PushButton, "Обзор...", 196, 139, 43, 14, kStyleTabStop},
    {kIdcTournamentWarnings, K::PushButton, "Как на турнире", 171, 166, 80, 14, kStyleTabStop},
    {kIdcFirstWarningGroup, K::GroupBox, "", 7, 3, 244, 46, kStyleNone},
    {kIdcStatic, K::GroupBox, "", 7, 50, 244, 59, kStyleNone},
    {kIdcStatic, K::GroupBox, "", 7, 111, 244, 51, kStyleNone},
};

constexpr ControlEntry kOtherPage[] = {
    {kIdcAutoAnswer, K::CheckBox, "Автоматически показывать ответ по окончании времени", 7, 7, 244,
     10, kStyleTabStop},
    {kIdcSaveOnExit, K::CheckBox, "Сохранять настройки при выходе из программы", 7, 21, 244, 10,
     kStyleTabStop},
    {kIdcCountdown, K::CheckBox, "Обратный отсчёт на панели таймера", 7, 35, 244, 10,
     kStyleTabStop},
    {kIdcTimeParts, K::CheckBox, "Дуплет и блиц по частям (2 × 30 и 3 × 20 секунд)", 7, 49, 244, 10,
     kStyleTabStop},
    {kIdcPlayersAnswer, K::CheckBox, "Показывать ответ на экране игроков", 7, 67, 244, 10,
     kStyleTabStop},
    {kIdcRemote, K::CheckBox, "Управление с пульта (PageDown, PageUp, B)", 7, 81, 244, 10,
     kStyleTabStop},
    {kIdcStatic, K::Static, "Заголовок вопроса:", 15, 115, 100, 8, kStyleGroup},
    {kIdcQuestionWord, K::Edit, "", 120, 112, 123, 14, kPathBox},
    {kIdcStatic, K::Static, "Заголовок ответа:", 15, 133, 100, 8, kStyleNone},
    {kIdcAnswerWord, K::Edit, "", 120, 130, 123, 14, kPathBox},
    {kIdcStatic, K::GroupBox, "Слова, с которых начинаются заголовки", 7, 99, 244, 52, kStyleNone},
};

constexpr LayoutTable kLayouts[] = {
    {kLayoutAbout, "О программе", 235, 83, kAbout},
    {kLayoutTimerBand, "", 214, 16, kTimerBand},
    {kLayoutQuestionBand, "", 223, 16, kQuestionBand},
    {kLayoutNotifyPage, "Оповещения", 258, 186, kNotifyPage},
    {kLayoutOtherPage, "Прочее", 258, 158, kOtherPage},
};

} // namespace

const LayoutTable* FindLayout(int id) {
    for (const LayoutTable& layout : kLayouts) {
        if (layout.id == id) {
            return &layout;
        }
    }
    return nullptr;
}

} // namespace halvestine
