#include "resources/string_table.h"

#include "resources/resource_ids.h"

#include <algorithm>
#include <cstdarg>

namespace halvestine {
namespace {

struct StringEntry {
    int id;
    const char* text;
};

// Sorted by number so that a lookup is a binary search.
constexpr StringEntry kStrings[] = {
    {ids::kIdsPackageFilter, "Текстовые файлы|*.txt|Все файлы|*.*||"},
    {ids::kIdsSoundFilter, "Звуковые файлы (*.wav)|*.wav|Все файлы|*.*||"},
    {ids::kCmdNextQuestion, "Показать текст следующего вопроса\nСледующий вопрос (Ctrl+Вправо)"},
    {ids::kCmdAnswer, "Показать ответ на вопрос\nОтвет (Ctrl+Вниз)"},
    {ids::kCmdStep, "Показать след. вопрос или ответ на текущий вопрос"},
    {ids::kCmdPreviousQuestion,
     "Показать текст предыдущего вопроса\nПредыдущий вопрос (Ctrl+Влево)"},
    {ids::kCmdDocumentation, "Показать руководство пользователя и Reame"},
    {ids::kCmdOptions, "Настройка параметров программы\nНастройка параметров (Ctrl+P)"},
    {ids::kCmdTimerStart, "Запустить таймер"},
    {ids::kCmdTimerStop, "Остановить таймер"},
    {ids::kIdsAppTitle, "Halvestine"},
    {ids::kIdsIdleMessage, "Halvestine"},
    {ids::kCmdFileOpen, "Открыть файл с вопросами\nОткрыть (Ctrl+O)"},
    {ids::kCmdEditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
    {ids::kCmdEditCut, "Cut the selection and put it on the Clipboard\nCut"},
    {ids::kCmdEditPaste, "Insert Clipboard contents\nPaste"},
    {ids::kCmdAppAbout, "Вывести информацию о программе\nИнформация о программе"},
    {ids::kCmdAppExit, "Выход из программы"},
    {ids::kIdsIndicatorCaps, "CAP"},
    {ids::kIdsIndicatorNum, "NUM"},
    {ids::kIdsIndicatorScroll, "SCRL"},
    {ids::kCmdViewToolbar, "Показать или спрятать панель инструментов"},
    {ids::kCmdViewStatusBar, "Показать или спрятать строку состояния"},
    {ids::kIdsSysSize, "Change the window size"},
    {ids::kIdsSysMove, "Change the window position"},
    {ids::kIdsSysMinimize, "Reduce the window to an icon"},
    {ids::kIdsSysMaximize, "Enlarge the window to full size"},
    {ids::kIdsSysNextWindow, "Switch to the next document window"},
    {ids::kIdsSysPreviousWindow, "Switch to the previous document window"},
    {ids::kIdsSysClose, "Close the active window and prompts to save the documents"},
    {ids::kIdsSysRestore, "Restore the window to normal size"},
    {ids::kIdsSysTaskList, "Activate Task List"},
    {ids::kIdsTitleWithPath, "Halvestine: %s"},
    {ids::kIdsStepNextQuestion, "След. вопрос"},
    {ids::kIdsStepAnswer, "Ответ"},
    {ids::kIdsQuestionOf, "Вопрос %i из %i"},
    {ids::kIdsQuestionsLoaded, "Загружено %i вопросов"},
    {ids::kIdsTimerStart, "Старт"},
    {ids::kIdsTimerStop, "Стоп"},
    {ids::kIdsFirstWarningTooLate,
     "Время первого предупреждения должно быть МЕНЬШЕ, чем основное время."},
    {ids::kIdsSecondWarningTooEarly,
     "Время второго предупреждения должно быть БОЛЬШЕ, чем основное время."},
    {ids::kIdsMainTimeElapsed, "Прошло секунд основного времени: %i"},
    {ids::kIdsExtraTimeElapsed, "Идет дополнительное время: %i"},
    {ids::kIdsOptionsCaption, "Параметры"},
    {ids::kIdsFailedToCreateDocument, "Failed to create empty document."},
    {ids::kIdsEnterInteger, "Please enter an integer."},
    {ids::kIdsFileGenericError, "An unknown error occurred while accessing %s."},
    {ids::kIdsSettingsSaveFailed, "Не удалось сохранить настройки в файл %s: %s"},
    {ids::kIdsSettingsNoFileName, "не известно, где лежит файл настроек"},
    {ids::kIdsSettingsNameNotWritable, "имя «%s» нельзя записать в строку файла настроек"},
    {ids::kIdsSettingsValueNotWritable,
     "значение «%s» содержит перевод строки, а в файле настроек у значения одна строка"},
    {ids::kIdsSettingsNotAFile, "на месте файла лежит папка, канал или устройство"},
    {ids::kIdsSettingsReadOnly, "файл доступен только для чтения"},
    {ids::kIdsSystemNoAccess, "нет прав доступа к файлу или к его папке"},
    {ids::kIdsSystemReadOnlyFileSystem, "диск доступен только для чтения"},
    {ids::kIdsSystemDiskFull, "на диске не осталось места"},
    {ids::kIdsSystemNoFolder, "папка файла не существует"},
    {ids::kIdsSystemNotAFolder, "часть пути к файлу не является папкой"},
    {ids::kIdsSystemFileTooLarge, "файл больше, чем разрешено"},
    {ids::kIdsSystemInputOutput, "ошибка чтения или записи на диске"},
    {ids::kIdsSystemNameTooLong, "слишком длинное имя файла"},
    {ids::kIdsSystemOther, "системная ошибка %i (%s)"},
};

constexpr bool IsSorted() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(IsSorted(), "the string table must be sorted by number, each number once");

const StringEntry* Find(int id) {
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
    return it != end && it->id == id ? it : nullptr;
}

} // namespace

std::string_view LoadString(int id) {
    const StringEntry* entry = Find(id);
    return entry ? std::string_view(entry->text) : std::string_view("");
}

bool HasString(int id) {
    return Find(id) != nullptr;
}

std::string_view CommandPrompt(int command) {
    const std::string_view text = LoadString(command);
    return text.substr(0, text.find('\n'));
}

std::string_view CommandTooltip(int command) {
    const std::string_view text = LoadString(command);
    const auto newline = text.find('\n');
    return newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
}

namespace detail {

std::string Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result;
    if (size > 0) {
        result.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(result.data(), result.size(), format, args);
        result.resize(static_cast<std::size_t>(size));
    }
    va_end(args);
    return result;
}

} // namespace detail
} // namespace halvestine
