// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/quiz_controller.h"
#include "resources/resource_ids.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::Encode;
using testing::TempDir;
using testing::W;

// Remembers what the window would show and every call made to it.
class RecordingDisplay : public QuizDisplay {
public:
    void SetQuestionText(const std::string& text) override { Record("question", question, text); }
    void SetAnswerText(const std::string& text) override { Record("answer", answer, text); }
    void SetStepCaption(const std::string& text) override { Record("caption", caption, text); }
    void SetStatusText(const std::string& text) override { Record("status", status, text); }
    void SetTitle(const std::string& text) override { Record("title", title, text); }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        calls.push_back("message: " + text);
    }

    // The panes and band as they are at start (built-in texts, the button's own caption).
    std::string question = "user guide";
    std::string answer = "readme";
    std::string caption = "След. вопрос";
    std::string status;
    std::string title;

    std::vector<std::string> calls;
    std::vector<std::string> messages;

private:
    void Record(const char* what, std::string& field, const std::string& text) {
        field = text;
        calls.push_back(std::string(what) + ": " + text);
    }
};

std::string Items(int count) {
    std::string text = "Вступление\n";
    for (int i = 1; i <= count; ++i) {
        text += "Вопрос " + std::to_string(i) + "\nОтвет " + std::to_string(i) + "\n";
    }
    return W(text);
}

// Enable states and what the window shows, compared as one.
struct State {
    int position;
    bool prev, next, answer, step;
    std::string caption, status, questionPane, answerPane;
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "position " << s.position << ", enabled prev/next/answer/step " << s.prev
               << s.next << s.answer << s.step << ", caption [" << s.caption << "], status ["
               << s.status << "], question [" << s.questionPane << "], answer [" << s.answerPane
               << "]";
}

class QuizControllerTest : public ::testing::Test {
protected:
    std::filesystem::path Package(const std::string& name, const std::string& bytes) {
        return dir.Write(name, bytes);
    }

    void Open(const std::filesystem::path& file) {
        ASSERT_TRUE(controller.IsCommandEnabled(ids::kCmdFileOpen));
        controller.OpenPackage(file);
    }

    // Runs a command the way the window does: only when it is enabled.
    void Run(int command) {
        ASSERT_TRUE(controller.IsCommandEnabled(command)) << "command " << command;
        switch (command) {
        case ids::kCmdNextQuestion:
            controller.OnNextQuestion();
            break;
        case ids::kCmdPreviousQuestion:
            controller.OnPreviousQuestion();
            break;
        case ids::kCmdAnswer:
            controller.OnAnswer();
            break;
        case ids::kCmdStep:
            controller.OnStep();
            break;
        default:
            FAIL() << "not a quiz command: " << command;
        }
    }

    State Now() const {
        return {list.GetPosition(),
                controller.IsCommandEnabled(ids::kCmdPreviousQuestion),
                controller.IsCommandEnabled(ids::kCmdNextQuestion),
                controller.IsCommandEnabled(ids::kCmdAnswer),
                controller.IsCommandEnabled(ids::kCmdStep),
                display.caption,
                display.status,
                display.question,
                display.answer};
    }

    TempDir dir;
    CQuestionList list;
    RecordingDisplay display;
    QuizController controller{list, display};
};

const std::string kIntro = "\r\nВступление";

// ---- The run through three items ------------------------------------------------

enum class Event { OpenLoads, OpenFails, Step, Next, Previous };

struct Row {
    Event event;
    State after;
};

TEST_F(QuizControllerTest, RunThroughThreeItems) {
    const auto package = Package("three.txt", Items(3));
    const auto missing = dir.Path() / "missing.txt";
    const char* next = "След. вопрос";
    const char* ans = "Ответ";
    EXPECT_EQ(Now(), (State{-1, false, false, false, false, next, "", "user guide", "readme"}));
    const std::vector<Row> rows = {
        {Event::OpenLoads,
         {-1, false, true, false, true, next, "Загружено 3 вопроса (Windows-1251)", kIntro, ""}},
        {Event::Step, {0, false, true, true, true, ans, "Вопрос 1 из 3", "Вопрос 1", ""}},
        {Event::Step, {0, false, true, true, true, next, "Вопрос 1 из 3", "Вопрос 1", "Ответ 1"}},
        {Event::Step, {1, true, true, true, true, ans, "Вопрос 2 из 3", "Вопрос 2", ""}},
        {Event::Next, {2, true, false, true, true, ans, "Вопрос 3 из 3", "Вопрос 3", ""}},
        // The last answer is shown: the step command is disabled now.
        {Event::Step, {2, true, false, true, false, next, "Вопрос 3 из 3", "Вопрос 3", "Ответ 3"}},
        {Event::Previous, {1, true, true, true, true, ans, "Вопрос 2 из 3", "Вопрос 2", ""}},
        {Event::OpenFails, {1, true, false, false, false, ans, "Вопрос 2 из 3", kIntro, ""}},
        {Event::Previous, {0, false, true, true, true, ans, "Вопрос 1 из 3", "Вопрос 1", ""}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        switch (rows[i].event) {
        case Event::OpenLoads:
            Open(package);
            break;
        case Event::OpenFails:
            Open(missing);
            break;
        case Event::Step:
            Run(ids::kCmdStep);
            break;
        case Event::Next:
            Run(ids::kCmdNextQuestion);
            break;
        case Event::Previous:
            Run(ids::kCmdPreviousQuestion);
            break;
        }
        EXPECT_EQ(Now(), rows[i].after) << "row " << i + 1;
    }
    EXPECT_EQ(display.title, "Halvestine: " + package.string()); // the failed open kept it
}

// ---- Opening ------------------------------------------------------------------------

TEST_F(QuizControllerTest, TheNextDialogStartsAtTheFileLastAskedForLoadedOrNot) {
    EXPECT_TRUE(controller.LastPackagePath().empty());
    const auto missing = dir.Path() / "missing.txt";
    const auto empty = Package("empty.txt", W("Только вступление"));
    const auto package = Package("one.txt", Items(1));
    const auto folder = dir.Path() / "folder.txt";
    std::filesystem::create_directory(folder);
    for (const auto& file : {missing, package, empty}) {
        Open(file);
        EXPECT_EQ(controller.LastPackagePath(), file);
    }
    EXPECT_THROW(controller.OpenPackage(folder), PackageReadError);
    EXPECT_EQ(controller.LastPackagePath(), folder);
}

TEST_F(QuizControllerTest, TitleFollowsTheShownPackage) {
    controller.UpdateTitle();
    EXPECT_EQ(display.title, "Halvestine");
    Open(dir.Path() / "missing.txt");
    EXPECT_EQ(display.title, "Halvestine");
    const auto package = Package("Пакет вопросов №1.txt", Items(1));
    Open(package);
    EXPECT_EQ(display.title, "Halvestine: " + dir.Path().string() + "/Пакет вопросов №1.txt");
    Open(dir.Path() / "missing.txt");
    EXPECT_EQ(display.title, "Halvestine: " + package.string());
    Open(Package("empty.txt", W("Только вступление")));
    EXPECT_EQ(display.title, "Halvestine: " + package.string());
}

TEST_F(QuizControllerTest, FailedOpenBeforeAnyPackageShowsEmptyTexts) {
    Open(dir.Path() / "missing.txt");
    EXPECT_EQ(Now(), (State{-1, false, false, false, false, "След. вопрос", "", "", ""}));
    EXPECT_EQ(display.title, "");
    EXPECT_TRUE(display.messages.empty()) << "a file that does not open is silent";
}

TEST_F(QuizControllerTest, ASecondPackageStartsAfresh) {
    Open(Package("three.txt", Items(3)));
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep); // question 2 shown, its answer not yet
    Open(Package("two.txt", W("Второй пакет\nВопрос A\nОтвет A\nВопрос B\nОтвет B")));
    EXPECT_EQ(Now(), (State{-1, false, true, false, true, "След. вопрос",
                            "Загружено 2 вопроса (Windows-1251)", "\r\nВторой пакет", ""}));
    display.calls.clear();
    controller.OnAnswer(); // the timer's automatic answer must not reach the old position
    EXPECT_TRUE(display.calls.empty());
    Run(ids::kCmdStep);
    EXPECT_EQ(Now(), (State{0, false, true, true, true, "Ответ", "Вопрос 1 из 2", "Вопрос A", ""}));
    Run(ids::kCmdStep);
    EXPECT_EQ(display.answer, "Ответ A");
}

// A file in which no question is found does not pretend to be loaded: the package shown
// before stays, position included, and a message says what to check.
TEST_F(QuizControllerTest, PackageWithoutQuestionsKeepsThePackageShownAndSaysWhy) {
    struct Case {
        const char* name;
        int stepsBefore; // steps run on the first package before the empty one is opened
    };
    const Case cases[] = {{"nothing loaded yet", -1},
                          {"before the first question", 0},
                          {"question 2 shown", 3},
                          {"answer 2 shown", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuestionList caseList;
        RecordingDisplay caseDisplay;
        QuizController caseController(caseList, caseDisplay);
        const auto three = Package("three.txt", Items(3));
        if (c.stepsBefore >= 0) {
            caseController.OpenPackage(three);
            for (int i = 0; i < c.stepsBefore; ++i) {
                caseController.OnStep();
            }
        }
        const auto shown = caseDisplay;
        const int position = caseList.GetPosition();
        const bool stepEnabled = caseController.IsCommandEnabled(ids::kCmdStep);
        const bool nextEnabled = caseController.IsCommandEnabled(ids::kCmdNextQuestion);
        caseDisplay.calls.clear();

        const auto empty = Package("intro.txt", W("Только вступление\nи ничего больше"));
        caseController.OpenPackage(empty);
        EXPECT_EQ(caseDisplay.calls,
                  std::vector<std::string>{"message: В файле «" + empty.string() +
                                           "» не найдено ни одного вопроса. Проверьте кодировку "
                                           "(Файл → Кодировка) и слова-заголовки (Параметры)."});
        EXPECT_EQ(caseList.GetPosition(), position);
        EXPECT_EQ(caseDisplay.question, shown.question);
        EXPECT_EQ(caseDisplay.answer, shown.answer);
        EXPECT_EQ(caseDisplay.status, shown.status);
        EXPECT_EQ(caseDisplay.title, shown.title);
        EXPECT_EQ(caseController.IsCommandEnabled(ids::kCmdStep), stepEnabled);
        EXPECT_EQ(caseController.IsCommandEnabled(ids::kCmdNextQuestion), nextEnabled);
        EXPECT_EQ(caseController.LastPackagePath(), empty);
        if (c.stepsBefore < 0) {
            // Nothing to step through: the step and next commands stay off.
            EXPECT_FALSE(stepEnabled);
            EXPECT_FALSE(nextEnabled);
        }
    }
    // The quiz goes on where it was.
    Open(Package("two.txt", Items(2)));
    Run(ids::kCmdStep);
    Open(Package("intro.txt", W("Только вступление")));
    Run(ids::kCmdStep);
    EXPECT_EQ(display.answer, "Ответ 1");
}

TEST_F(QuizControllerTest, StatusCountsTheLoadedQuestionsInTheirRussianForm) {
    struct Case {
        int count;
        const char* loaded;
        const char* first;
    };
    const std::vector<Case> cases = {
        {1, "Загружен 1 вопрос (Windows-1251)", "Вопрос 1 из 1"},
        {2, "Загружено 2 вопроса (Windows-1251)", "Вопрос 1 из 2"},
        {5, "Загружено 5 вопросов (Windows-1251)", "Вопрос 1 из 5"},
        {11, "Загружено 11 вопросов (Windows-1251)", "Вопрос 1 из 11"},
        {21, "Загружен 21 вопрос (Windows-1251)", "Вопрос 1 из 21"},
        {24, "Загружено 24 вопроса (Windows-1251)", "Вопрос 1 из 24"},
    };
    for (const auto& c : cases) {
        Open(Package("package" + std::to_string(c.count) + ".txt", Items(c.count)));
        EXPECT_EQ(display.status, c.loaded);
        Run(ids::kCmdStep);
        EXPECT_EQ(display.status, c.first);
    }
}

// The count after a load names the encoding the package was read in, found or chosen.
TEST_F(QuizControllerTest, StatusNamesTheEncodingThePackageWasReadIn) {
    EXPECT_EQ(controller.PackageEncoding(), std::nullopt);
    const std::string text = "Вступление\nВопрос 1.\nПервый?\nОтвет: один\nВопрос 2.\n"
                             "Второй?\nОтвет: два\n";
    struct Case {
        TextEncoding written;
        TextEncoding chosen;
        const char* status;
    };
    const Case cases[] = {
        {TextEncoding::Windows1251, TextEncoding::Auto, "Загружено 2 вопроса (Windows-1251)"},
        {TextEncoding::Koi8R, TextEncoding::Auto, "Загружено 2 вопроса (KOI8-R)"},
        {TextEncoding::Cp866, TextEncoding::Auto, "Загружено 2 вопроса (CP866)"},
        {TextEncoding::Utf8, TextEncoding::Auto, "Загружено 2 вопроса (UTF-8)"},
        {TextEncoding::Utf16Le, TextEncoding::Auto, "Загружено 2 вопроса (UTF-16 LE)"},
        {TextEncoding::Koi8R, TextEncoding::Koi8R, "Загружено 2 вопроса (KOI8-R)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EncodingName(c.written));
        std::string bytes = Encode(text, c.written);
        if (c.written == TextEncoding::Utf16Le) {
            bytes = "\xFF\xFE" + bytes; // as Word saves it
        }
        LoadOptions options;
        options.encoding = c.chosen;
        controller.SetLoadOptions(options);
        Open(Package("package.txt", bytes));
        EXPECT_EQ(display.status, c.status);
        EXPECT_EQ(controller.PackageEncoding(), c.written);
        Run(ids::kCmdStep);
        EXPECT_EQ(display.question, "Вопрос 1.\r\nПервый?");
        EXPECT_EQ(display.status, "Вопрос 1 из 2");
    }
}

// A window reads packages its own way (on a thread of its own); the controller hands it the
// path and the options, for a reload too, and a reading called off changes nothing.
TEST_F(QuizControllerTest, PackagesAreReadByTheReaderGivenWithTheCurrentOptions) {
    std::vector<std::pair<std::filesystem::path, std::string>> reads;
    bool cancel = false;
    controller.SetPackageReader(
        [&](CQuestionList& fresh, const std::filesystem::path& path, const LoadOptions& options) {
            reads.emplace_back(path, options.questionWord);
            if (cancel) {
                throw PackageLoadCancelled{path};
            }
            return fresh.Load(path, options);
        });
    LoadOptions options;
    options.questionWord = "Задача";
    options.answerWord = "Решение";
    controller.SetLoadOptions(options);
    const auto file = Package("tasks.txt", W("Задача 1\nСколько?\nРешение: два\n"));
    Open(file);
    EXPECT_EQ(display.status, "Загружен 1 вопрос (Windows-1251)");
    Run(ids::kCmdStep);
    const State shown = Now();

    cancel = true;
    display.calls.clear();
    EXPECT_THROW(controller.ReloadPackage(), PackageLoadCancelled);
    EXPECT_THROW(controller.OpenPackage(Package("other.txt", Items(3))), PackageLoadCancelled);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(Now(), shown);
    EXPECT_EQ(controller.LastPackagePath(), dir.Path() / "other.txt");
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0], std::make_pair(file, std::string("Задача")));
    EXPECT_EQ(reads[1], std::make_pair(file, std::string("Задача")));

    cancel = false;
    controller.SetLoadOptions(LoadOptions{});
    controller.ReloadPackage(); // the same file with other words holds no question now
    EXPECT_EQ(display.messages.size(), 1u);
    EXPECT_EQ(Now(), shown);
    EXPECT_EQ(reads.back(), std::make_pair(file, std::string("Вопрос")));
}

TEST_F(QuizControllerTest, ReadErrorEscapesAndLeavesTheScreenAsItWas) {
    Open(Package("two.txt", Items(2)));
    Run(ids::kCmdStep);
    const State before = Now();
    const std::string title = display.title;
    const auto folder = dir.Path() / "folder.txt";
    std::filesystem::create_directory(folder);
    display.calls.clear();
    EXPECT_THROW(controller.OpenPackage(folder), PackageReadError);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(display.title, title);
    Run(ids::kCmdStep); // the quiz goes on where it was
    EXPECT_EQ(display.answer, "Ответ 1");
}

// ---- More than one display ----------------------------------------------------------

TEST_F(QuizControllerTest, EveryDisplayGetsEveryTextUntilItIsRemoved) {
    RecordingDisplay second;
    controller.AddDisplay(second);
    controller.AddDisplay(second); // once, however often it is added
    controller.AddDisplay(display);
    Open(Package("two.txt", Items(2)));
    Open(Package("empty.txt", W("Только вступление")));
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    EXPECT_EQ(second.calls, display.calls);
    EXPECT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.answer, "Ответ 1");

    controller.RemoveDisplay(second);
    second.calls.clear();
    Run(ids::kCmdStep);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(display.question, "Вопрос 2");
    controller.RemoveDisplay(second); // removing it again changes nothing
    Run(ids::kCmdStep);
    EXPECT_EQ(display.answer, "Ответ 2");
}

// A display that lays the question out itself, as the players' screen does.
class PartsDisplay : public RecordingDisplay {
public:
    void SetQuestion(const ShownQuestion& q) override {
        shown.push_back(q);
        folders.push_back(folder);
    }
    void SetPackageFolder(const std::filesystem::path& f) override { folder = f; }
    std::vector<ShownQuestion> shown;
    std::vector<std::filesystem::path> folders; // the folder in force at each question
    std::filesystem::path folder;
};

TEST_F(QuizControllerTest, ADisplayOfPartsGetsTourNumberBodyKindAndFolder) {
    PartsDisplay players;
    controller.AddDisplay(players);
    Open(Package("tours.txt", W("Вступление\n"
                                "Тур 1\n"
                                "Редактор: Иван Петров\n"
                                "\n"
                                "Вопрос 1.\n"
                                "Кто это?\n"
                                "Ответ: он.\n"
                                "\n"
                                "Вопрос 2 (дуплет).\n"
                                "1. Раз?\n"
                                "2. Два?\n"
                                "Ответ: 1. Раз. 2. Два.\n")));
    EXPECT_EQ(controller.CurrentQuestionKind(), QuestionKind{});
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    ASSERT_EQ(players.shown.size(), 2u);
    const ShownQuestion& first = players.shown[0];
    EXPECT_EQ(first.tour, "Тур 1");
    EXPECT_EQ(first.number, "1");
    EXPECT_EQ(first.body, "Кто это?");
    EXPECT_EQ(first.kind, QuestionKind{});
    EXPECT_EQ(first.position, 0);
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(players.folders[0], dir.Path());
    // The display of texts got the whole question, its tour header included.
    EXPECT_EQ(first.text, "Тур 1\r\nРедактор: Иван Петров\r\n\r\nВопрос 1.\r\nКто это?");
    const ShownQuestion& second = players.shown[1];
    EXPECT_EQ(second.number, "2");
    EXPECT_EQ(second.body, "1. Раз?\r\n2. Два?");
    EXPECT_EQ(second.kind, (QuestionKind{QuestionForm::Duplet, 2}));
    EXPECT_EQ(controller.CurrentQuestionKind(), second.kind);
    EXPECT_EQ(display.question, second.text);
    // No question came to it as a text: it still holds the introduction.
    EXPECT_EQ(players.question, kIntro);
    EXPECT_EQ(players.answer, "");

    // Back at the introduction no question is shown, so the next count is an ordinary one.
    Open(Package("tours.txt", W("Вступление\nВопрос 1 (блиц).\nА?\nОтвет: а.\n")));
    EXPECT_EQ(controller.CurrentQuestionKind(), QuestionKind{});
}

TEST_F(QuizControllerTest, APlaceNamesTheTourWithoutItsDotTheNumberAndTheCount) {
    struct Case {
        std::string tour, number;
        int position, count;
        std::string place;
    };
    const Case cases[] = {
        {"Тур 3", "6", 35, 122, "Тур 3 · вопрос 6 · 36 из 122"},
        {"Тур 1.", "6", 5, 12, "Тур 1 · вопрос 6 · 6 из 12"},
        {"Тур 2 .. ", "1", 0, 2, "Тур 2 · вопрос 1 · 1 из 2"},
        {"", "7", 6, 9, "Вопрос 7 · 7 из 9"},
        {"...", "7", 6, 9, "Вопрос 7 · 7 из 9"},
    };
    for (const Case& c : cases) {
        ShownQuestion question;
        question.tour = c.tour;
        question.number = c.number;
        question.position = c.position;
        question.count = c.count;
        EXPECT_EQ(QuestionPlace(question), c.place) << c.tour;
    }
    EXPECT_EQ(TourTitle("Тур 1."), "Тур 1");
    EXPECT_EQ(TourTitle("Тур 1"), "Тур 1");
}

// ---- Reading the package again --------------------------------------------------------

struct ReloadCase {
    const char* name;
    int steps;         // steps run on the three-question package first
    int reloadedCount; // questions in the package as read again
    State after;
};

std::ostream& operator<<(std::ostream& out, const ReloadCase& c) {
    return out << c.name;
}

class ReloadTest : public QuizControllerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, KeepsThePositionWhenThePackageIsLongEnough) {
    const ReloadCase& c = GetParam();
    const auto file = Package("package.txt", Items(3));
    Open(file);
    for (int i = 0; i < c.steps; ++i) {
        Run(ids::kCmdStep);
    }
    // The same file read another way: here, written anew with other texts.
    std::string changed = "Вступление заново\n";
    for (int i = 1; i <= c.reloadedCount; ++i) {
        changed +=
            "Вопрос " + std::to_string(i) + " заново\nОтвет: " + std::to_string(i) + " заново\n";
    }
    dir.Write("package.txt", W(changed));
    controller.ReloadPackage();
    EXPECT_EQ(Now(), c.after);
    EXPECT_EQ(display.title, "Halvestine: " + file.string());
    EXPECT_TRUE(display.messages.empty());
}

const char* const kNext = "След. вопрос";
const char* const kAnswer = "Ответ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReloadTest,
    ::testing::Values(
        ReloadCase{"BeforeTheFirstQuestion_ShowsTheNewIntroduction",
                   0,
                   3,
                   {-1, false, true, false, true, kNext, "Загружено 3 вопроса (Windows-1251)",
                    "\r\nВступление заново", ""}},
        ReloadCase{"QuestionShown_ShowsItAgainWithoutTheAnswer",
                   3,
                   3,
                   {1, true, true, true, true, kAnswer, "Вопрос 2 из 3", "Вопрос 2 заново", ""}},
        ReloadCase{"AnswerShown_ShowsBothAgain",
                   4,
                   3,
                   {1, true, true, true, true, kNext, "Вопрос 2 из 3", "Вопрос 2 заново",
                    "Ответ: 2 заново"}},
        ReloadCase{"LongerPackage_KeepsThePositionAndEnablesNext",
                   5,
                   5,
                   {2, true, true, true, true, kAnswer, "Вопрос 3 из 5", "Вопрос 3 заново", ""}},
        ReloadCase{"ShorterPackage_StartsAfresh",
                   5,
                   2,
                   {-1, false, true, false, true, kNext, "Загружено 2 вопроса (Windows-1251)",
                    "\r\nВступление заново", ""}}),
    [](const auto& test) { return std::string(test.param.name); });

// A reading in a wrong encoding finds fewer questions; the right one read after it goes back
// to the question the reader had, unless the reader has moved since.
TEST_F(QuizControllerTest, AReadingTooShortLeavesTheQuestionForTheNextReadingLongEnough) {
    struct Case {
        const char* name;
        int steps;          // on the three-question package first
        bool moveInBetween; // the reader steps on while the short package is shown
        State after;
    };
    const Case cases[] = {
        {"question",
         3,
         false,
         {1, true, true, true, true, kAnswer, "Вопрос 2 из 3", "Вопрос 2", ""}},
        {"answer",
         4,
         false,
         {1, true, true, true, true, kNext, "Вопрос 2 из 3", "Вопрос 2", "Ответ 2"}},
        {"moved", 4, true, {0, false, true, true, true, kAnswer, "Вопрос 1 из 3", "Вопрос 1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Package("package.txt", Items(3));
        Open(file);
        for (int i = 0; i < c.steps; ++i) {
            Run(ids::kCmdStep);
        }
        dir.Write("package.txt", W("Вступление\nВопрос 1\nОтвет 1\n"));
        controller.ReloadPackage();
        EXPECT_EQ(list.GetPosition(), -1);
        if (c.moveInBetween) {
            Run(ids::kCmdStep);
        }
        dir.Write("package.txt", Items(3));
        controller.ReloadPackage();
        EXPECT_EQ(Now(), c.after);
    }
}

TEST_F(QuizControllerTest, ReloadWithoutAPackageDoesNothing) {
    controller.ReloadPackage();
    Open(dir.Path() / "missing.txt");
    Open(Package("empty.txt", W("Только вступление")));
    display.calls.clear();
    controller.ReloadPackage();
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(QuizControllerTest, ReloadThatFindsNothingKeepsThePackageAndSaysWhy) {
    const auto file = Package("package.txt", Items(3));
    Open(file);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    const State before = Now();
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string message;
    };
    const Case cases[] = {
        {"no question", [&] { dir.Write("package.txt", W("Только вступление")); },
         "В файле «" + file.string() +
             "» не найдено ни одного вопроса. Проверьте кодировку (Файл → Кодировка) и "
             "слова-заголовки (Параметры)."},
        {"gone", [&] { std::filesystem::remove(file); },
         "Не удалось снова открыть файл «" + file.string() + "»."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        display.calls.clear();
        controller.ReloadPackage();
        EXPECT_EQ(display.calls, std::vector<std::string>{"message: " + c.message});
        EXPECT_EQ(Now(), before);
    }
    Run(ids::kCmdStep);
    EXPECT_EQ(display.question, "Вопрос 2");
}

// ---- Answer, next and previous ----------------------------------------------------

TEST_F(QuizControllerTest, AnswerBeforeAnyQuestionDoesNothing) {
    controller.OnAnswer(); // the automatic answer at start
    EXPECT_TRUE(display.calls.empty());
    Open(Package("two.txt", Items(2)));
    display.calls.clear();
    controller.OnAnswer();
    controller.OnPreviousQuestion();
    EXPECT_TRUE(display.calls.empty());
    EXPECT_FALSE(controller.IsCommandEnabled(ids::kCmdAnswer));
}

TEST_F(QuizControllerTest, RepeatedAnswerShowsTheSameAnswerAgain) {
    Open(Package("two.txt", Items(2)));
    Run(ids::kCmdStep);
    display.calls.clear();
    Run(ids::kCmdAnswer);
    Run(ids::kCmdAnswer);
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"answer: Ответ 1", "caption: След. вопрос",
                                        "answer: Ответ 1", "caption: След. вопрос"}));
    EXPECT_EQ(Now(), (State{0, false, true, true, true, "След. вопрос", "Вопрос 1 из 2", "Вопрос 1",
                            "Ответ 1"}));
}

TEST_F(QuizControllerTest, NextQuestionSkipsAnUnshownAnswer) {
    Open(Package("three.txt", Items(3)));
    Run(ids::kCmdStep);
    Run(ids::kCmdNextQuestion);
    EXPECT_EQ(Now(), (State{1, true, true, true, true, "Ответ", "Вопрос 2 из 3", "Вопрос 2", ""}));
    Run(ids::kCmdStep);
    EXPECT_EQ(display.answer, "Ответ 2");
}

TEST_F(QuizControllerTest, OnlyQuizCommandsAreEnabledAndOpenAlways) {
    EXPECT_TRUE(controller.IsCommandEnabled(ids::kCmdFileOpen));
    for (const int command : {ids::kCmdNextQuestion, ids::kCmdPreviousQuestion, ids::kCmdAnswer,
                              ids::kCmdStep, ids::kCmdTimerToggle, ids::kCmdOptions, 0}) {
        EXPECT_FALSE(controller.IsCommandEnabled(command)) << command;
    }
    Open(Package("two.txt", Items(2)));
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    EXPECT_TRUE(controller.IsCommandEnabled(ids::kCmdFileOpen));
    EXPECT_FALSE(controller.IsCommandEnabled(ids::kCmdTimerToggle));
}

} // namespace
} // namespace halvestine
