// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/string_table.h"

#include "resources/resource_ids.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>

namespace halvestine {
namespace {

// Holds the program's Russian texts in one compile-time table and looks them up by number.
// Requests go through Find, a binary search over kStrings, and LoadString turns its result into a
// view that is empty when the number is absent. The command functions cut such a view at its first
// line break, and SystemReasonText picks a text by error number. Texts with printf conversions are
// filled in by detail::Format. The table is constant and the functions keep no state between
// calls, so they may be called in any order, but the lookups are right only while the entries stay
// in ascending order.
struct StringEntry {
    // Must be greater than the number of the entry before it. Some entries use a base plus an
    // offset, such as kCmdMarkTeam1 + 7, so those numbers after the base belong to the group:
    // kCmdMarkTeam9, which stands next, has to be above kCmdMarkTeam1 + 7 or the build stops.
    int id;
    // A NUL-terminated literal, so it lives as long as the program. Its form depends on its use:
    // plain words, a printf format, a file filter with parts split by "|", or a command's prompt
    // and tooltip split by a line break. When a format is reworded, its conversions must keep
    // their number, types and order, because the arguments are matched to them by position and the
    // compiler cannot check a format that is looked up at run time.
    const char* text;
};

// Sorted by number so that a lookup is a binary search.
constexpr StringEntry kStrings[] = {
    {ids::kIdsPackageFilter,
     "Пакеты вопросов (*.txt *.4s *.docx *.xml)|*.txt;*.4s;*.docx;*.xml|Все файлы|*.*||"},
    {ids::kIdsSoundFilter,
     "Звуковые файлы (*.wav *.mp3 *.ogg *.flac)|*.wav;*.mp3;*.ogg;*.flac|Все файлы|*||"},
    {ids::kCmdNextQuestion, "Показать текст следующего вопроса\nСледующий вопрос (Ctrl+Вправо)"},
    {ids::kCmdAnswer, "Показать ответ на вопрос\nОтвет (Ctrl+Вниз)"},
    {ids::kCmdStep, "Показать след. вопрос или ответ на текущий вопрос"},
    {ids::kCmdPreviousQuestion,
     "Показать текст предыдущего вопроса\nПредыдущий вопрос (Ctrl+Влево)"},
    {ids::kCmdDocumentation, "Показать руководство пользователя и описание программы"},
    {ids::kCmdOptions, "Настройка параметров программы\nНастройка параметров (Ctrl+P)"},
    {ids::kCmdTimerStart, "Запустить таймер"},
    {ids::kCmdTimerStop, "Остановить таймер"},
    {ids::kIdsAppTitle, "Halvestine"},
    {ids::kIdsIdleMessage, "Halvestine"},
    {ids::kCmdFileOpen, "Открыть файл с вопросами\nОткрыть (Ctrl+O)"},
    {ids::kCmdEditCopy, "Копировать выделенный текст в буфер обмена\nКопировать (Ctrl+C)"},
    {ids::kCmdEditCut, "Вырезать выделенный текст в буфер обмена\nВырезать (Ctrl+X)"},
    {ids::kCmdEditPaste, "Вставить текст из буфера обмена\nВставить (Ctrl+V)"},
    {ids::kCmdAppAbout, "Вывести информацию о программе\nИнформация о программе"},
    {ids::kCmdAppExit, "Выход из программы"},
    {ids::kIdsIndicatorCaps, "CAP"},
    {ids::kIdsIndicatorNum, "NUM"},
    {ids::kIdsIndicatorScroll, "SCRL"},
    {ids::kCmdViewToolbar, "Показать или спрятать панель инструментов"},
    {ids::kCmdViewStatusBar, "Показать или спрятать строку состояния"},
    {ids::kIdsTitleWithPath, "Halvestine: %s"},
    {ids::kIdsStepNextQuestion, "След. вопрос"},
    {ids::kIdsStepAnswer, "Ответ"},
    {ids::kIdsQuestionOf, "Вопрос %i из %i"},
    {ids::kIdsQuestionsLoadedMany, "Загружено %i вопросов"},
    {ids::kIdsTimerStart, "Старт"},
    {ids::kIdsTimerStop, "Стоп"},
    {ids::kIdsFirstWarningTooLate,
     "Время первого предупреждения должно быть МЕНЬШЕ, чем основное время."},
    {ids::kIdsSecondWarningTooEarly,
     "Время второго предупреждения должно быть БОЛЬШЕ, чем основное время."},
    {ids::kIdsMainTimeElapsed, "Прошло секунд основного времени: %i"},
    {ids::kIdsExtraTimeElapsed, "Идет дополнительное время: %i"},
    {ids::kIdsOptionsCaption, "Параметры"},
    {ids::kIdsFailedToCreateDocument, "Не удалось создать окно программы."},
    {ids::kIdsEnterInteger, "Введите целое число."},
    {ids::kIdsFileGenericError, "Не удалось прочитать файл «%s»."},
    {ids::kIdsPackageIsFolder, "«%s» — это папка, а не файл с вопросами."},
    {ids::kIdsPackageNotRegularFile,
     "«%s» — не обычный файл (канал, устройство или сокет). Пакет вопросов должен быть "
     "обычным текстовым файлом."},
    {ids::kIdsPackageTooLarge,
     "Файл «%s» слишком велик (%i МБ). Пакет вопросов может занимать не больше %i МБ."},
    {ids::kIdsPackageOutOfMemory,
     "Не хватило памяти, чтобы прочитать файл «%s». Закройте другие программы и попробуйте "
     "ещё раз."},
    {ids::kIdsPackageChanged,
     "Файл изменился во время чтения: «%s». Дождитесь, пока другая программа закончит его "
     "запись, и откройте файл снова."},
    {ids::kIdsPackageNotText,
     "Файл «%s» не похож на текст: в нём есть нулевые байты или управляющие символы. "
     "Откройте текстовый файл с вопросами."},
    {ids::kIdsPackageAccessDenied, "Нет прав на чтение файла «%s»."},
    {ids::kIdsPackageOpenFailed, "Не удалось открыть файл «%s»."},
    {ids::kIdsPackageReadFailed, "Не удалось прочитать файл «%s»: ошибка чтения с диска."},
    {ids::kIdsFourSQuestion, "Вопрос %s."},
    {ids::kIdsFourSAnswer, "Ответ:"},
    {ids::kIdsFourSAccepted, "Зачёт:"},
    {ids::kIdsFourSNotAccepted, "Незачёт:"},
    {ids::kIdsFourSComment, "Комментарий:"},
    {ids::kIdsFourSSource, "Источник:"},
    {ids::kIdsFourSAuthor, "Автор:"},
    {ids::kIdsFieldAcceptedE, "Зачет:"},
    {ids::kIdsFieldNotAcceptedE, "Незачет:"},
    {ids::kIdsFieldComments, "Комментарии:"},
    {ids::kIdsFieldSources, "Источники:"},
    {ids::kIdsFieldSourceOrSources, "Источник(и):"},
    {ids::kIdsFieldAuthors, "Авторы:"},
    {ids::kIdsFieldAuthorOrAuthors, "Автор(ы):"},
    {ids::kIdsQuestionsLoadedOne, "Загружен %i вопрос"},
    {ids::kIdsQuestionsLoadedFew, "Загружено %i вопроса"},
    {ids::kIdsNoQuestionsFound, "В файле «%s» не найдено ни одного вопроса. Проверьте кодировку "
                                "(Файл → Кодировка) и слова-заголовки (Параметры)."},
    {ids::kIdsCannotReopen, "Не удалось снова открыть файл «%s»."},
    {ids::kIdsSettingsSaveFailed, "Не удалось сохранить параметры в файл «%s»: %s."},
    {ids::kIdsSettingsNoFileName, "неизвестно, где лежит файл настроек"},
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
    {ids::kIdsCmdUsage, "Использование: %s [параметры] [%s]"},
    {ids::kIdsCmdDescription,
     "Помощник для игры в «Что? Где? Когда?» без ведущего: показывает вопросы по одному, "
     "ответ — только по запросу, и отсчитывает время."},
    {ids::kIdsCmdOptionsHeading, "Параметры:"},
    {ids::kIdsCmdArgumentsHeading, "Аргументы:"},
    {ids::kIdsCmdFile, "ФАЙЛ"},
    {ids::kIdsCmdFileHelp, "пакет вопросов, который открыть при запуске"},
    {ids::kIdsCmdHelpHelp, "показать эту справку и выйти"},
    {ids::kIdsCmdVersionHelp, "показать версию программы и выйти"},
    {ids::kIdsCmdVersion, "%s %s"},
    {ids::kIdsCmdUnknownOption, "%s: неизвестный параметр «%s»"},
    {ids::kIdsCmdTooManyFiles, "%s: можно открыть только один файл, а указано %i"},
    {ids::kIdsCmdMoreHelp, "Подробнее: %s --help"},
    {ids::kIdsSoundFailed, "Не удалось воспроизвести звук «%s»: %s."},
    {ids::kIdsSoundNoFileName, "файл не указан"},
    {ids::kIdsSoundFileMissing, "файл не найден"},
    {ids::kIdsSoundNotAFile, "это не обычный файл"},
    {ids::kIdsSoundUnreadable, "нет доступа к файлу"},
    {ids::kIdsSoundUnsupported, "это не звуковой файл или его формат не поддерживается"},
    {ids::kIdsSoundNoDevice, "нет устройства для вывода звука"},
    {ids::kIdsSoundNoBackend, "не установлен модуль воспроизведения звука Qt Multimedia"},
    {ids::kCmdZoomIn, "Увеличить шрифт вопроса и ответа"},
    {ids::kCmdZoomOut, "Уменьшить шрифт вопроса и ответа"},
    {ids::kCmdZoomReset, "Вернуть обычный размер шрифта вопроса и ответа"},
    {ids::kCmdPaneFont, "Выбрать шрифт вопроса и ответа"},
    {ids::kCmdFullScreen, "Развернуть окно во весь экран или вернуть его прежний вид"},
    {ids::kIdsBuiltInSignal, "Стандартный сигнал"},
    {ids::kIdsPhaseDiscussion, "Обсуждение"},
    {ids::kIdsPhaseTenSecondsLeft, "Осталось 10 секунд"},
    {ids::kIdsPhaseWriteAnswers, "Записывайте ответы"},
    {ids::kIdsPhaseTimeUp, "Время!"},
    {ids::kIdsDupletPart, "Дуплет, часть %i из %i"},
    {ids::kIdsBlitzPart, "Блиц, часть %i из %i"},
    {ids::kIdsMainTimeLeft, "Осталось секунд основного времени: %i"},
    {ids::kIdsExtraTimeLeft, "Осталось секунд дополнительного времени: %i"},
    {ids::kIdsPartTimeLeft, "%s: осталось %i с"},
    {ids::kIdsPartTimeElapsed, "%s: прошло %i с"},
    {ids::kIdsHandoutTitle, "Раздаточный материал"},
    {ids::kCmdEncodingAuto, "Определять кодировку пакета по его тексту"},
    {ids::kCmdEncodingWindows1251, "Читать пакеты в кодировке Windows-1251"},
    {ids::kCmdEncodingUtf8, "Читать пакеты в кодировке UTF-8"},
    {ids::kCmdEncodingUtf16Le, "Читать пакеты в кодировке UTF-16, младший байт первым"},
    {ids::kCmdEncodingUtf16Be, "Читать пакеты в кодировке UTF-16, старший байт первым"},
    {ids::kCmdEncodingKoi8R, "Читать пакеты в кодировке KOI8-R"},
    {ids::kCmdEncodingCp866, "Читать пакеты в кодировке CP866 (DOS)"},
    {ids::kIdsLoadedInEncoding, "%s (%s)"},
    {ids::kIdsEncodingIndicator, "Кодировка, в которой прочитан пакет"},
    {ids::kIdsReadingPackage, "Чтение пакета «%s»…"},
    {ids::kIdsReadingCancel, "Отмена"},
    {ids::kIdsQuestionWordEmpty,
     "Впишите слово, с которого в пакете начинаются вопросы (обычно «Вопрос»)."},
    {ids::kIdsAnswerWordEmpty,
     "Впишите слово, с которого в пакете начинаются ответы (обычно «Ответ»)."},
    {ids::kCmdPlayersScreen, "Показать или закрыть экран для игроков"},
    {ids::kCmdPlayersFullScreen, "Развернуть экран для игроков во весь экран или вернуть окно"},
    {ids::kIdsPlayersTitle, "Halvestine — экран для игроков"},
    {ids::kIdsPlayersQuestion, "Вопрос %s"},
    {ids::kIdsPlayersDuplet, "Дуплет"},
    {ids::kIdsPlayersBlitz, "Блиц"},
    {ids::kIdsPlayersHeadingSeparator, " · "},
    {ids::kIdsWordOldFormat,
     "Файл «%s» не открыт. Это документ Word старого формата: сохраните его как .docx или "
     "как текст."},
    {ids::kIdsDocumentEncrypted,
     "Файл «%s» не открыт. Документ защищён паролем: снимите пароль в текстовом редакторе "
     "(или сохраните документ как текст) и откройте его снова."},
    {ids::kIdsZipBroken, "Файл «%s» повреждён: %s. Откройте его в текстовом редакторе и "
                         "сохраните снова."},
    {ids::kIdsZipNoDocument,
     "Файл «%s» — архив, но в нём нет документа Word (word/document.xml). Откройте документ "
     "Word (.docx) или текстовый файл с вопросами."},
    {ids::kIdsZipEntryTooLarge,
     "Файл «%s» не открыт: его часть «%s» распаковывается в %i МБ, а пакету позволено не больше "
     "%i МБ на часть и не больше чем в %i раз против сжатого. Так выглядят повреждённые или "
     "намеренно испорченные архивы."},
    {ids::kIdsXmlMalformed,
     "Файл «%s» повреждён: это не правильный XML, ошибка в строке %i (позиция %i)."},
    {ids::kIdsDocumentPartMalformed,
     "Файл «%s» повреждён: его часть %s — не правильный XML, ошибка в строке %i (позиция %i)."},
    {ids::kIdsXmlDoctype,
     "Файл «%s» не открыт: в его XML есть объявление типа документа (<!DOCTYPE>). Пакеты его не "
     "содержат, а внешние данные по нему программа не подставляет."},
    {ids::kIdsXmlNotTournament,
     "Файл «%s» — XML, но не турнир базы вопросов (нет элемента <tournament>)."},
    {ids::kIdsXmlTooDeep, "Файл «%s» не открыт: элементы его XML вложены друг в друга глубже %i "
                          "уровней. Так выглядят повреждённые или намеренно испорченные файлы."},
    {ids::kIdsZipNotZip, "архив не читается"},
    {ids::kIdsZipChecksum, "контрольная сумма части архива не сходится"},
    {ids::kIdsZipUnknownMethod, "часть архива сжата неизвестным способом"},
    {ids::kIdsZipCut, "архив обрезан"},
    {ids::kIdsZipInconsistent, "оглавление архива противоречит его содержимому"},
    {ids::kIdsDatabaseTour, "Тур %i. %s"},
    {ids::kIdsDatabaseTourNumber, "Тур %i"},
    {ids::kIdsDatabaseEditors, "Редакторы: %s"},
    {ids::kIdsTrainingFirstTeam, "Команда"},
    {ids::kIdsTrainingTeamNumber, "Команда %i"},
    {ids::kIdsTrainingScoreOne, "Взято %i из %i"},
    {ids::kIdsTrainingScoreLeader, "Впереди «%s»: %i из %i"},
    {ids::kIdsTrainingScoreLeaders, "Впереди «%s» и ещё %i: по %i из %i"},
    {ids::kIdsResultsTeam, "Команда"},
    {ids::kIdsResultsTaken, "Взято"},
    {ids::kIdsResultsTour, "Тур %i"},
    {ids::kIdsTrainingScoreAllLevel, "Все команды поровну: по %i из %i"},
    {ids::kCmdTrainingTeams,
     "Добавить, переименовать, удалить команды тренировки или изменить их порядок"},
    {ids::kCmdMarkTeam1, "Отметить команду 1: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 1, "Отметить команду 2: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 2, "Отметить команду 3: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 3, "Отметить команду 4: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 4, "Отметить команду 5: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 5, "Отметить команду 6: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 6, "Отметить команду 7: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam1 + 7, "Отметить команду 8: взят, не взят, без отметки"},
    {ids::kCmdMarkTeam9, "Отметить команду 9: взят, не взят, без отметки"},
    {ids::kCmdMarkTaken, "Отметить вопрос взятым (когда команда одна)"},
    {ids::kCmdMarkNotTaken, "Отметить вопрос не взятым (когда команда одна)"},
    {ids::kCmdMarkRemoved, "Снять вопрос для всех команд или вернуть его"},
    {ids::kCmdConfirmProposals, "Поставить командам отметки, предложенные по их ответам"},
    {ids::kCmdTrainingResults, "Показать таблицу результатов тренировки\nРезультаты (Ctrl+R)"},
    {ids::kCmdTrainingList,
     "Показать сохранённые тренировки: продолжить, удалить, выгрузить результаты"},
    {ids::kCmdScoreboard, "Показать или убрать табло на экране для игроков"},
    {ids::kIdsTeamsTitle, "Команды"},
    {ids::kIdsTeamsAdd, "&Добавить"},
    {ids::kIdsTeamsRename, "&Переименовать"},
    {ids::kIdsTeamsRemove, "&Удалить"},
    {ids::kIdsTeamsUp, "&Выше"},
    {ids::kIdsTeamsDown, "&Ниже"},
    {ids::kIdsTeamsRemoveAsk, "Удалить команду «%s» вместе с её отметками и ответами?"},
    {ids::kIdsTeamsClose, "Закрыть"},
    {ids::kIdsTeamAnswer, "Ответ команды"},
    {ids::kIdsTeamAnswerDock, "Ответы команд"},
    {ids::kIdsMarkNone, "—"},
    {ids::kIdsMarkTaken, "взят"},
    {ids::kIdsMarkNotTaken, "не взят"},
    {ids::kIdsMarkDisputed, "спорный"},
    {ids::kIdsMarkRemoved, "снят"},
    {ids::kIdsProposalSimilar, "похоже"},
    {ids::kIdsJudgeNotes, "Судье: %s"},
    {ids::kIdsProposalsHint, "Alt+Enter — принять предложенные отметки"},
    {ids::kIdsScoreIndicator, "Счёт тренировки"},
    {ids::kIdsResumeAsk, "Продолжить тренировку от %s (вопрос %i из %i)?"},
    {ids::kIdsResumeAtIntroduction, "Продолжить тренировку от %s (ещё до первого вопроса)?"},
    {ids::kIdsMonthJanuary, "января"},
    {ids::kIdsMonthFebruary, "февраля"},
    {ids::kIdsMonthMarch, "марта"},
    {ids::kIdsMonthApril, "апреля"},
    {ids::kIdsMonthMay, "мая"},
    {ids::kIdsMonthJune, "июня"},
    {ids::kIdsMonthJuly, "июля"},
    {ids::kIdsMonthAugust, "августа"},
    {ids::kIdsMonthSeptember, "сентября"},
    {ids::kIdsMonthOctober, "октября"},
    {ids::kIdsMonthNovember, "ноября"},
    {ids::kIdsMonthDecember, "декабря"},
    {ids::kIdsYes, "&Да"},
    {ids::kIdsNo, "&Нет"},
    {ids::kIdsHashFailed, "Не удалось прочитать файл «%s», чтобы найти его тренировки: %s. "
                          "Тренировка идёт, но не сохраняется."},
    {ids::kIdsResultsTitle, "Результаты тренировки"},
    {ids::kIdsColumnPlace, "Место"},
    {ids::kIdsRowTakes, "Взятия"},
    {ids::kIdsTakesCell, "%i (%i%%)"},
    {ids::kIdsExportCsv, "В &CSV..."},
    {ids::kIdsExportRating, "Для &сайта рейтинга..."},
    {ids::kIdsExportPdf, "В &PDF..."},
    {ids::kIdsCsvFilter, "Таблицы CSV (*.csv)|*.csv|Все файлы|*.*||"},
    {ids::kIdsRatingFilter, "Текстовые файлы (*.txt)|*.txt|Все файлы|*.*||"},
    {ids::kIdsPdfFilter, "Документы PDF (*.pdf)|*.pdf|Все файлы|*.*||"},
    {ids::kIdsExportFailed, "Не удалось записать файл «%s»: %s."},
    {ids::kIdsExported, "Результаты записаны в файл «%s»"},
    {ids::kIdsSheetTitle, "Результаты тренировки: %s"},
    {ids::kIdsSheetDate, "Сыграно %s. Команд: %i, вопросов: %i."},
    {ids::kIdsListTitle, "Все тренировки"},
    {ids::kIdsColumnDate, "Дата"},
    {ids::kIdsColumnPackage, "Пакет"},
    {ids::kIdsColumnTeams, "Команды"},
    {ids::kIdsColumnScore, "Счёт"},
    {ids::kIdsListContinue, "&Продолжить"},
    {ids::kIdsListDelete, "&Удалить"},
    {ids::kIdsListExport, "&Результаты..."},
    {ids::kIdsListDeleteAsk,
     "Удалить тренировку от %s по пакету «%s»? Её отметки и ответы пропадут."},
    {ids::kIdsListPackageMissing, "Пакета «%s» нет на прежнем месте (%s). Укажите, где он теперь."},
    {ids::kIdsListOtherPackage,
     "В файле «%s» другой пакет: он не совпадает с пакетом этой тренировки."},
    {ids::kIdsListFinished, "сыграна"},
    {ids::kIdsListAt, "вопрос %i из %i"},
    {ids::kIdsScoreboardTitle, "Табло"},
    {ids::kIdsScoreboardWaits,
     "Табло покажется игрокам, когда будет открыт ответ: вопрос ещё читается."},
    {ids::kIdsColumnMark, "Отметка"},
    {ids::kIdsTrainingsDamaged,
     "Файл тренировок «%s» повреждён. Он сохранён под именем «%s», тренировки будут "
     "записываться в новый файл."},
    {ids::kIdsTrainingsNewer,
     "Файл тренировок «%s» записан более новой версией программы. Он сохранён под именем "
     "«%s», тренировки будут записываться в новый файл."},
    {ids::kIdsTrainingsDamagedKept,
     "Файл тренировок «%s» повреждён, а переименовать его не удалось: %s. Тренировки "
     "хранятся в памяти и будут записаны, когда это станет возможно."},
    {ids::kIdsTrainingsBusy,
     "Файл тренировок «%s» открыт в другой копии программы. Эта копия его только читает: "
     "свои изменения она хранит в памяти и запишет, когда другая копия закроется."},
    {ids::kIdsTrainingsNotWritable,
     "Не удалось открыть для записи файл тренировок «%s»: %s. Тренировки хранятся в памяти "
     "и будут записаны, когда это станет возможно."},
    {ids::kIdsTrainingsNotWritten,
     "Не удалось записать тренировку в файл «%s»: %s. Тренировка продолжается, изменения "
     "хранятся в памяти и будут записаны, когда это станет возможно."},
    {ids::kIdsTrainingsReasonBusy, "файл занят другой копией программы"},
    {ids::kIdsTrainingsReasonDatabase, "ошибка базы данных (%s)"},
    {ids::kIdsQuestionPlace, "Вопрос %s · %i из %i"},
    {ids::kIdsQuestionPlaceInTour, "%s · вопрос %s · %i из %i"},
    {ids::kIdsStartPackageMissing,
     "Файл «%s» не найден. Проверьте имя и папку пакета или откройте его через Файл → Открыть."},
    {ids::kCmdTimerPause, "Приостановить отсчёт времени или продолжить его\nПауза (Pause)"},
    {ids::kIdsTimerPaused, "Пауза"},
    {ids::kIdsPausedText, "Пауза · %s"},
    {ids::kIdsStartNextPart, "Старт: часть %i из %i"},
    {ids::kIdsStartNextPartShort, "Старт %i/%i"},
    {ids::kIdsMainSecondsPassedShort, "Прошло: %i с"},
    {ids::kIdsMainSecondsLeftShort, "Осталось: %i с"},
    {ids::kIdsWritingSecondsPassed, "Доп. время: %i с"},
    {ids::kIdsWritingSecondsLeft, "Записывайте ответы: %i с"},
    {ids::kIdsWritingSecondsShort, "Запись: %i с"},
    {ids::kIdsPartSecondsShort, "Часть %i из %i: %i с"},
    {ids::kIdsPartSecondsShortest, "%i/%i: %i с"},
    {ids::kIdsSecondsOnly, "%i с"},
    {ids::kIdsPictureMissing, "Картинка «%s» не найдена рядом с пакетом"},
    {ids::kCmdRemoteForward, "Шаг вперёд с пульта: вопрос, отсчёт времени, ответ"},
    {ids::kCmdRemoteBack, "Шаг назад с пульта: предыдущий вопрос"},
    {ids::kCmdBlankPlayers, "Погасить экран для игроков или вернуть его"},
    {ids::kIdsPackageEnded, "Пакет закончился. Вопросов в пакете: %i."},
    {ids::kCmdRecentPackage1, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 1, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 2, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 3, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 4, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 5, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 6, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 7, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 8, "Открыть этот пакет"},
    {ids::kCmdRecentPackage1 + 9, "Открыть этот пакет"},
    {ids::kCmdRecentClear, "Очистить список последних пакетов"},
    {ids::kCmdGoToQuestion, "Перейти к вопросу по его номеру\nК вопросу (Ctrl+G)"},
    {ids::kCmdViewOutline, "Показать или спрятать содержание пакета"},
    {ids::kCmdFind, "Найти текст в вопросах, ответах, комментариях и источниках\nНайти (Ctrl+F)"},
    {ids::kCmdFindNext, "Перейти к следующему найденному месту"},
    {ids::kCmdFindPrevious, "Перейти к предыдущему найденному месту"},
    {ids::kIdsRecentItem, "%s %s"},
    {ids::kIdsRecentMissing,
     "Файла «%s» больше нет на прежнем месте.\nУбрать его из списка последних пакетов?"},
    {ids::kIdsGoToTitle, "К вопросу"},
    {ids::kIdsGoToPrompt, "Номер вопроса или тур и номер (например, 7, 3/7 или 3 7):"},
    {ids::kIdsGoToNonsense,
     "«%s» — не номер вопроса. Введите номер вопроса (например, 7) или номер тура и вопроса "
     "через косую черту или пробел (3/7 или 3 7)."},
    {ids::kIdsGoToNoTours, "В пакете нет туров: введите только номер вопроса."},
    {ids::kIdsGoToNoTour, "В пакете нет тура %s: туров в нём %i."},
    {ids::kIdsGoToNoQuestion, "В пакете нет вопроса с номером %s."},
    {ids::kIdsGoToNoQuestionInTour, "В туре %s нет вопроса с номером %s."},
    {ids::kIdsOutlineTitle, "Содержание"},
    {ids::kIdsOutlineMarkTaken, "+"},
    {ids::kIdsOutlineMarkNotTaken, "−"},
    {ids::kIdsOutlineMarkDisputed, "?"},
    {ids::kIdsOutlineMarkNone, "·"},
    {ids::kIdsOutlineMarkRemoved, "снят"},
    {ids::kIdsFindLabel, "Найти:"},
    {ids::kIdsFindHitQuestion, "в вопросе %s"},
    {ids::kIdsFindHitAnswer, "в ответе к вопросу %s"},
    {ids::kIdsFindHitComment, "в комментарии к вопросу %s"},
    {ids::kIdsFindHitSources, "в источниках к вопросу %s"},
    {ids::kIdsFindNothing, "Не найдено"},
    {ids::kIdsFindSearching, "Идёт поиск…"},
    {ids::kIdsFindStopped, "Поиск остановлен"},
    {ids::kIdsFindHitOf, "%i из %i: %s"},
    {ids::kIdsFindClose, "Закрыть панель поиска (Esc)"},
    {ids::kIdsDropSeveral, "Перетащено несколько файлов; открыт первый из них: «%s»."},
    {ids::kIdsFindList, "Все…"},
    {ids::kIdsFindListTip, "Список всех найденных мест (стрелка вниз)"},
    {ids::kCmdBrainRing, "Начать или закончить брейн-ринг двух команд"},
    {ids::kCmdRingStart, "Запустить время: с этой секунды кнопки команд работают"},
    {ids::kCmdRingRight, "Команда ответила верно: ей очко"},
    {ids::kCmdRingWrong, "Команда ответила неверно: отвечать может другая"},
    {ids::kIdsRingLead, "раньше на %i,%02i с"},
    {ids::kIdsRingTeamA, "Команда 1"},
    {ids::kIdsRingTeamB, "Команда 2"},
    {ids::kIdsRingFalseStart, "Фальстарт: %s"},
    {ids::kIdsRingAnswering, "Отвечает: %s"},
    {ids::kIdsRingWinner, "Победила команда «%s»"},
    {ids::kIdsRingNotTaken, "Вопрос не взят"},
    {ids::kIdsRingStake, "На кону очков: %i"},
    {ids::kIdsRingTaken, "Вопрос взяла команда «%s»"},
    {ids::kIdsRingReading, "Читается вопрос"},
    {ids::kIdsRingWaiting, "Ждём вопрос"},
    {ids::kIdsRingButtonLive, "кнопка работает"},
    {ids::kIdsRingButtonLocked, "кнопка выключена"},
    {ids::kIdsRingTimeUp, "Время вышло"},
    {ids::kIdsRingPressPrompt, "Нажмите кнопку…"},
    {ids::kIdsRingKeyName, "клавиша %s"},
    {ids::kIdsRingPadName, "%s, кнопка %i"},
    {ids::kIdsRingLeftShift, "левый Shift"},
    {ids::kIdsRingRightShift, "правый Shift"},
    {ids::kIdsRingNoButton, "не выбрана"},
    {ids::kIdsRingNoPads, "Игровые контроллеры недоступны: %s"},
    {ids::kIdsRingSameButton, "У двух команд должны быть разные кнопки."},
    {ids::kIdsRingOtherTurn, "Отвечает другая команда"},
    {ids::kIdsRingRunning, "Время идёт"},
    {ids::kIdsRingFalseStartMark, "Фальстарт"},
    {ids::kIdsRingStartCaption, "Время"},
    {ids::kIdsRingRightCaption, "Верно"},
    {ids::kIdsRingWrongCaption, "Неверно"},
};

// Compares each entry with its neighbour, which is enough to prove the order of the whole table.
// Being constexpr, it can run inside the static_assert below, so a misplaced entry is found at
// build time and costs nothing when the program runs.
constexpr bool IsSorted() {
    // Starts at 1 because each step looks back at i - 1; from 0 the unsigned index would wrap
    // round and leave the array.
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        // Equality fails too, not just a wrong order: numbers 10, 20, 20 are rejected at the third
        // entry. With a duplicate let through, the search would return the first of the two and
        // the second text could not be reached.
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
// Find relies on this order without checking it. In an unsorted table the binary search could step
// past an existing entry and report it as absent, so a new text has to go to the place its number
// gives it, not simply to the end.
static_assert(IsSorted(), "the string table must be sorted by number, each number once");

// Returns a pointer into the constant table, or nullptr when no entry has this number. The pointer
// stays valid for the whole run and the caller must not free it. Any int may be passed, including
// zero and negative numbers.
const StringEntry* Find(int id) {
    const auto* end = std::end(kStrings);
    // Finds the first entry whose number is not less than id. The comparison takes an entry on the
    // left and a bare number on the right, the order in which std::lower_bound passes them, so no
    // dummy StringEntry has to be built for the search.
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
    // The search also stops somewhere for an absent number, so both checks are needed. With
    // entries 10, 20 and 30, a search for 20 stops at 20 and matches; for 25 it stops at 30, which
    // is not equal, and gives nullptr; for 40 it reaches end, which must be tested first because
    // it cannot be dereferenced.
    return it != end && it->id == id ? it : nullptr;
}

} // namespace

// The view points straight at the literal in the table, so nothing is copied and the result may be
// kept for as long as the program runs. Conversions come back unfilled: the text for kIdsTakesCell
// still contains "%i" and the doubled percent sign, which become a number and a single sign only
// after formatting.
std::string_view LoadString(int id) {
    const StringEntry* entry = Find(id);
    // An unknown number gives a view of an empty literal rather than a default view, so data() is
    // never null here and always points to NUL-terminated text. The length is counted in bytes up
    // to the NUL, not in letters, which matters for the Cyrillic texts in a multi-byte encoding
    // such as UTF-8.
    return entry ? std::string_view(entry->text) : std::string_view("");
}

// Asks the table directly, so a caller can tell a missing number from a text without comparing the
// result of LoadString with an empty view.
bool HasString(int id) {
    return Find(id) != nullptr;
}

// Gives the part before the first line break: for kCmdFileOpen that is «Открыть файл с вопросами»,
// without «Открыть (Ctrl+O)». The number is not checked to be a command's. In other texts a line
// break is ordinary wording, as in kIdsRecentMissing, and this function would cut off the question
// on its second line.
std::string_view CommandPrompt(int command) {
    const std::string_view text = LoadString(command);
    // With no line break, find returns npos and substr clamps it to the length, so a one-part text
    // such as «Запустить таймер» comes back whole, and an unknown number gives an empty view. When
    // there is a break, the view ends in the middle of the literal: data() alone would run on into
    // the tooltip, so code that needs a C string must copy the view first.
    return text.substr(0, text.find('\n'));
}

// Gives the part after the first line break: for kCmdOptions that is «Настройка параметров
// (Ctrl+P)». An empty result means either that the command has no tooltip of its own, like
// kCmdTimerStart, or that the number is unknown.
std::string_view CommandTooltip(int command) {
    const std::string_view text = LoadString(command);
    const auto newline = text.find('\n');
    // The npos check has to come before the addition: npos + 1 wraps to 0, and substr(0) would
    // then return the whole prompt as a tooltip. A break at the very end is allowed, since substr
    // accepts a start equal to the length and gives an empty view. The view returned when there is
    // no break is a default one, whose data() is null, unlike the empty view from LoadString.
    return newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
}

// Words a system error as a reason to be put inside a longer message. That is why the texts start
// with a small letter and have no full stop: a full disk fills the last %s of
// kIdsSettingsSaveFailed with «на диске не осталось места», and the outer text adds the full stop.
std::string SystemReasonText(const std::error_code& code) {
    // Only the number is compared, not the category of the code, so the cases fit codes whose
    // value is an errno number, as in std::generic_category.
    switch (code.value()) {
    // A refused access and an operation that is not permitted share one text, since for the user
    // both mean missing rights to the file or its folder.
    case EACCES:
    case EPERM:
        return std::string(LoadString(ids::kIdsSystemNoAccess));
    case EROFS:
        return std::string(LoadString(ids::kIdsSystemReadOnlyFileSystem));
    // An exhausted disk quota is reported like a full disk: in both cases the write fails for want
    // of space.
    case ENOSPC:
    case EDQUOT:
        return std::string(LoadString(ids::kIdsSystemDiskFull));
    // The text speaks of the folder, not the file. This fits opening a file for writing with
    // creation, where a missing file is simply made and ENOENT points to a missing part of the
    // path.
    case ENOENT:
        return std::string(LoadString(ids::kIdsSystemNoFolder));
    case ENOTDIR:
        return std::string(LoadString(ids::kIdsSystemNotAFolder));
    case EFBIG:
        return std::string(LoadString(ids::kIdsSystemFileTooLarge));
    case EIO:
        return std::string(LoadString(ids::kIdsSystemInputOutput));
    case ENAMETOOLONG:
        return std::string(LoadString(ids::kIdsSystemNameTooLong));
    default:
        // Other errors keep their number and the library's own description, so they can still be
        // identified. On Linux, for example, EBUSY gives «системная ошибка 16 (Device or resource
        // busy)». The description comes from the library and need not be in Russian. A code with
        // value 0, which means success, also ends up here, so callers should ask for a reason only
        // after a failure.
        return FormatString(ids::kIdsSystemOther, code.value(), code.message());
    }
}

namespace detail {

// Runs vsnprintf twice, first to measure and then to write, so the result has no fixed length
// limit. The arguments pass through C varargs, which carry no types: %i needs an int and %s a
// NUL-terminated const char*, so a std::string, a string_view or a std::size_t must be converted
// before it gets here. A mismatch is undefined behaviour, not an error that is reported.
std::string Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and leaves
    // args at the first argument for the writing pass. Using args for both would be undefined
    // behaviour.
    va_copy(copy, args);
    // With a null buffer and size 0 nothing is written, and the return value is the length the
    // full text would have, without the final NUL. For "%i (%i%%)" with 5 and 42 the text is "5
    // (42%)", so size is 7.
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result;
    // Zero means an empty text and a negative value means that formatting failed; both leave
    // result empty, so the caller cannot tell them apart. The check also keeps a negative size
    // away from the casts below, where -1 would become the largest std::size_t and the last resize
    // would throw.
    if (size > 0) {
        // One byte more than the text, because vsnprintf always ends its output with a NUL and
        // would otherwise drop the last character to make room for it. In the example above, 7
        // becomes 8.
        result.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(result.data(), result.size(), format, args);
        // Cuts the NUL off again. Otherwise it would count as part of the string, making size()
        // one too large and leaving a zero byte in the middle of any text appended later.
        result.resize(static_cast<std::size_t>(size));
    }
    // Pairs with va_start and is reached on the empty and failed paths as well, which is why the
    // function has a single return after it; the copy has its own va_end above.
    va_end(args);
    return result;
}

} // namespace detail
} // namespace halvestine
