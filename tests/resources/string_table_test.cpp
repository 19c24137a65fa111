// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <string>

namespace halvestine {
namespace {

TEST(StringTable, MissingEntryReadsAsEmptyText) {
    EXPECT_FALSE(HasString(4242));
    EXPECT_EQ(LoadString(4242), "");
    EXPECT_EQ(FormatString(4242, 1), "");
}

TEST(StringTable, FormatsEachFormattedEntryWithTheArgumentsItsCallersPass) {
    using namespace ids;
    EXPECT_EQ(FormatString(kIdsQuestionOf, 2, 21), "Вопрос 2 из 21");
    EXPECT_EQ(FormatString(kIdsQuestionsLoadedOne, 21), "Загружен 21 вопрос");
    EXPECT_EQ(FormatString(kIdsQuestionsLoadedFew, 3), "Загружено 3 вопроса");
    EXPECT_EQ(FormatString(kIdsQuestionsLoadedMany, 11), "Загружено 11 вопросов");
    EXPECT_EQ(FormatString(kIdsCannotReopen, std::string("/дом/пакет.txt")),
              "Не удалось снова открыть файл «/дом/пакет.txt».");
    EXPECT_EQ(FormatString(kIdsTitleWithPath, std::string("/дом/пакет.txt")),
              "Halvestine: /дом/пакет.txt");
    EXPECT_EQ(FormatString(kIdsMainTimeElapsed, 59), "Прошло секунд основного времени: 59");
    EXPECT_EQ(FormatString(kIdsExtraTimeElapsed, -3), "Идет дополнительное время: -3");
    EXPECT_EQ(FormatString(kIdsFileGenericError, std::string("/tmp/a b.txt")),
              "Не удалось прочитать файл «/tmp/a b.txt».");
    EXPECT_EQ(
        FormatString(kIdsSoundFailed, std::string("/tmp/гонг.ogg"), std::string("файл не найден")),
        "Не удалось воспроизвести звук «/tmp/гонг.ogg»: файл не найден.");
    EXPECT_EQ(FormatString(kIdsLoadedInEncoding, std::string("Загружено 90 вопросов"),
                           std::string("KOI8-R")),
              "Загружено 90 вопросов (KOI8-R)");
    EXPECT_EQ(FormatString(kIdsReadingPackage, std::string("пакет.txt")),
              "Чтение пакета «пакет.txt»…");
    EXPECT_EQ(FormatString(kIdsRingLead, 0, 4), "раньше на 0,04 с");
    EXPECT_EQ(FormatString(kIdsRingFalseStart, std::string("Сова")), "Фальстарт: Сова");
    EXPECT_EQ(FormatString(kIdsRingAnswering, std::string("Сова")), "Отвечает: Сова");
    EXPECT_EQ(FormatString(kIdsRingWinner, std::string("Сова")), "Победила команда «Сова»");
    EXPECT_EQ(FormatString(kIdsRingTaken, std::string("Сова")), "Вопрос взяла команда «Сова»");
    EXPECT_EQ(FormatString(kIdsRingStake, 3), "На кону очков: 3");
    EXPECT_EQ(FormatString(kIdsRingKeyName, std::string("L")), "клавиша L");
    EXPECT_EQ(FormatString(kIdsRingPadName, std::string("Pad"), 3), "Pad, кнопка 3");
    EXPECT_EQ(FormatString(kIdsRingNoPads, std::string("нет")),
              "Игровые контроллеры недоступны: нет");
}

TEST(StringTable, FormatsTheTrainingsScoreAndNamesWithTheArgumentsItsCallersPass) {
    using namespace ids;
    EXPECT_EQ(FormatString(kIdsTrainingTeamNumber, 12), "Команда 12");
    EXPECT_EQ(FormatString(kIdsTrainingScoreOne, 12, 20), "Взято 12 из 20");
    EXPECT_EQ(FormatString(kIdsTrainingScoreLeader, std::string("Сфинкс"), 12, 20),
              "Впереди «Сфинкс»: 12 из 20");
    EXPECT_EQ(FormatString(kIdsTrainingScoreLeaders, std::string("Сфинкс"), 2, 12, 20),
              "Впереди «Сфинкс» и ещё 2: по 12 из 20");
    EXPECT_EQ(FormatString(kIdsTrainingScoreAllLevel, 0, 0), "Все команды поровну: по 0 из 0");
    EXPECT_EQ(FormatString(kIdsResultsTour, 3), "Тур 3");
}

TEST(StringTable, FormatsTheTrainingWindowsTextsWithTheArgumentsTheirCallersPass) {
    using namespace ids;
    const std::string day = "22 декабря";
    const std::string file = "/дом/итоги.csv";
    EXPECT_EQ(FormatString(kIdsResumeAsk, day, 17, 36),
              "Продолжить тренировку от 22 декабря (вопрос 17 из 36)?");
    EXPECT_EQ(FormatString(kIdsResumeAtIntroduction, day),
              "Продолжить тренировку от 22 декабря (ещё до первого вопроса)?");
    EXPECT_EQ(FormatString(kIdsTakesCell, 3, 60), "3 (60%)");
    EXPECT_EQ(FormatString(kIdsJudgeNotes, std::string("По смыслу")), "Судье: По смыслу");
    EXPECT_EQ(FormatString(kIdsTeamsRemoveAsk, std::string("Сфинкс")),
              "Удалить команду «Сфинкс» вместе с её отметками и ответами?");
    EXPECT_EQ(FormatString(kIdsExportFailed, file, std::string("на диске не осталось места")),
              "Не удалось записать файл «/дом/итоги.csv»: на диске не осталось места.");
    EXPECT_EQ(FormatString(kIdsExported, file), "Результаты записаны в файл «/дом/итоги.csv»");
    EXPECT_EQ(FormatString(kIdsSheetTitle, std::string("Осенний кубок")),
              "Результаты тренировки: Осенний кубок");
    EXPECT_EQ(FormatString(kIdsSheetDate, std::string("22 декабря 2026"), 2, 36),
              "Сыграно 22 декабря 2026. Команд: 2, вопросов: 36.");
    EXPECT_EQ(FormatString(kIdsListAt, 3, 36), "вопрос 3 из 36");
    EXPECT_EQ(FormatString(kIdsListDeleteAsk, day, std::string("Осенний кубок")),
              "Удалить тренировку от 22 декабря по пакету «Осенний кубок»? Её отметки и ответы "
              "пропадут.");
    EXPECT_EQ(FormatString(kIdsListPackageMissing, std::string("Осенний кубок"), file),
              "Пакета «Осенний кубок» нет на прежнем месте (/дом/итоги.csv). Укажите, где он "
              "теперь.");
    EXPECT_EQ(FormatString(kIdsListOtherPackage, file),
              "В файле «/дом/итоги.csv» другой пакет: он не совпадает с пакетом этой тренировки.");
    EXPECT_EQ(FormatString(kIdsHashFailed, file, std::string("ошибка чтения или записи на диске")),
              "Не удалось прочитать файл «/дом/итоги.csv», чтобы найти его тренировки: ошибка "
              "чтения или записи на диске. Тренировка идёт, но не сохраняется.");
}

TEST(StringTable, FormattingKeepsTextsLongerThanAnyFixedBuffer) {
    const std::string path(5000, 'x');
    const std::string title = FormatString(ids::kIdsTitleWithPath, path);
    EXPECT_EQ(title.size(), std::string("Halvestine: ").size() + path.size());
    EXPECT_EQ(title.substr(12), path);
}

TEST(StringTable, CommandStringSplitsIntoPromptAndTooltip) {
    struct Case {
        int command;
        const char* prompt;
        const char* tooltip;
    };
    const Case cases[] = {
        {ids::kCmdPreviousQuestion, "Показать текст предыдущего вопроса",
         "Предыдущий вопрос (Ctrl+Влево)"},
        {ids::kCmdEditCopy, "Копировать выделенный текст в буфер обмена", "Копировать (Ctrl+C)"},
        {ids::kCmdAppExit, "Выход из программы", ""},
        {ids::kCmdWordWrap, "", ""},
        {ids::kCmdNextPane, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(CommandPrompt(c.command), c.prompt);
        EXPECT_EQ(CommandTooltip(c.command), c.tooltip);
    }
}

} // namespace
} // namespace halvestine
