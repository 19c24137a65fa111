#include "core/quiz_controller.h"
#include "resources/resource_ids.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::TempDir;
using testing::W;

// Remembers what the window would show and every call made to it.
class RecordingDisplay : public QuizDisplay {
public:
    struct Request {
        std::string filter;
        std::string defaultExtension;
        std::filesystem::path initialFile;
    };

    void SetQuestionText(const std::string& text) override { Record("question", question, text); }
    void SetAnswerText(const std::string& text) override { Record("answer", answer, text); }
    void SetStepCaption(const std::string& text) override { Record("caption", caption, text); }
    void SetStatusText(const std::string& text) override { Record("status", status, text); }
    void SetTitle(const std::string& text) override { Record("title", title, text); }

    std::optional<std::filesystem::path>
    ChoosePackageFile(const std::string& filter, const std::string& defaultExtension,
                      const std::filesystem::path& initialFile) override {
        requests.push_back({filter, defaultExtension, initialFile});
        if (duringDialog) {
            duringDialog(); // the question timer's tick inside the modal dialog
        }
        EXPECT_FALSE(choices.empty()) << "unexpected open dialog";
        if (choices.empty()) {
            return std::nullopt;
        }
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }

    // The panes and band as they are at start (built-in texts, the button's own caption).
    std::string question = "user guide";
    std::string answer = "readme";
    std::string caption = "След. вопрос";
    std::string status;
    std::string title;

    std::vector<std::string> calls;
    std::vector<Request> requests;
    std::deque<std::optional<std::filesystem::path>> choices;
    std::function<void()> duringDialog;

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

    void Open(const std::optional<std::filesystem::path>& choice) {
        display.choices.push_back(choice);
        Run(ids::kCmdFileOpen);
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
        case ids::kCmdFileOpen:
            controller.OnOpenPackage();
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
         {-1, false, true, false, true, next, "Загружено 3 вопросов", kIntro, ""}},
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

TEST_F(QuizControllerTest, OpenDialogGetsTheFilterExtensionAndLastChosenFile) {
    const auto missing = dir.Path() / "missing.txt";
    const auto package = Package("one.txt", Items(1));
    Open(std::nullopt);
    Open(missing);
    Open(std::nullopt);
    Open(package);
    ASSERT_EQ(display.requests.size(), 4u);
    const std::filesystem::path initial[] = {"", "", missing, missing};
    for (std::size_t i = 0; i < display.requests.size(); ++i) {
        EXPECT_EQ(display.requests[i].filter, "Текстовые файлы|*.txt|Все файлы|*.*||");
        EXPECT_EQ(display.requests[i].defaultExtension, ".txt");
        EXPECT_EQ(display.requests[i].initialFile, initial[i]) << "request " << i + 1;
    }
}

TEST_F(QuizControllerTest, CancelledOpenChangesNothing) {
    Open(Package("two.txt", Items(2)));
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    const State before = Now();
    const std::string title = display.title;
    display.calls.clear();
    Open(std::nullopt);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(display.title, title);
}

TEST_F(QuizControllerTest, TitleFollowsTheLastLoadedPath) {
    controller.UpdateTitle();
    EXPECT_EQ(display.title, "Halvestine");
    Open(dir.Path() / "missing.txt");
    EXPECT_EQ(display.title, "Halvestine");
    const auto package = Package("Пакет вопросов №1.txt", Items(1));
    Open(package);
    EXPECT_EQ(display.title, "Halvestine: " + dir.Path().string() + "/Пакет вопросов №1.txt");
    Open(dir.Path() / "missing.txt");
    EXPECT_EQ(display.title, "Halvestine: " + package.string());
}

TEST_F(QuizControllerTest, FailedOpenBeforeAnyPackageShowsEmptyTexts) {
    Open(dir.Path() / "missing.txt");
    EXPECT_EQ(Now(), (State{-1, false, false, false, false, "След. вопрос", "", "", ""}));
    EXPECT_EQ(display.title, "");
}

TEST_F(QuizControllerTest, ASecondPackageStartsAfresh) {
    Open(Package("three.txt", Items(3)));
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep); // question 2 shown, its answer not yet
    Open(Package("two.txt", W("Второй пакет\nВопрос A\nОтвет A\nВопрос B\nОтвет B")));
    EXPECT_EQ(Now(), (State{-1, false, true, false, true, "След. вопрос", "Загружено 2 вопросов",
                            "\r\nВторой пакет", ""}));
    display.calls.clear();
    controller.OnAnswer(); // the timer's automatic answer must not reach the old position
    EXPECT_TRUE(display.calls.empty());
    Run(ids::kCmdStep);
    EXPECT_EQ(Now(), (State{0, false, true, true, true, "Ответ", "Вопрос 1 из 2", "Вопрос A", ""}));
    Run(ids::kCmdStep);
    EXPECT_EQ(display.answer, "Ответ A");
}

TEST_F(QuizControllerTest, PackageWithoutQuestionsEnablesStepsThatDoNothing) {
    const auto package = Package("intro.txt", W("Только вступление\nи ничего больше"));
    Open(package);
    EXPECT_EQ(Now(), (State{-1, false, true, false, true, "След. вопрос", "",
                            "\r\nТолько вступление\r\nи ничего больше", ""}));
    EXPECT_EQ(display.title, "Halvestine: " + package.string());
    display.calls.clear();
    Run(ids::kCmdStep);
    Run(ids::kCmdNextQuestion);
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(QuizControllerTest, StatusCountsTheLoadedQuestions) {
    struct Case {
        int count;
        const char* loaded;
        const char* first;
    };
    const std::vector<Case> cases = {
        {1, "Загружено 1 вопросов", "Вопрос 1 из 1"},
        {21, "Загружено 21 вопросов", "Вопрос 1 из 21"},
    };
    for (const auto& c : cases) {
        Open(Package("package" + std::to_string(c.count) + ".txt", Items(c.count)));
        EXPECT_EQ(display.status, c.loaded);
        Run(ids::kCmdStep);
        EXPECT_EQ(display.status, c.first);
    }
}

TEST_F(QuizControllerTest, ReadErrorEscapesAndLeavesTheScreenAsItWas) {
    Open(Package("two.txt", Items(2)));
    Run(ids::kCmdStep);
    const State before = Now();
    const std::string title = display.title;
    const auto folder = dir.Path() / "folder.txt";
    std::filesystem::create_directory(folder);
    display.calls.clear();
    display.choices.push_back(folder);
    EXPECT_THROW(controller.OnOpenPackage(), PackageReadError);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(display.title, title);
    Run(ids::kCmdStep); // the quiz goes on where it was
    EXPECT_EQ(display.answer, "Ответ 1");
    Open(std::nullopt);
    EXPECT_EQ(display.requests.back().initialFile, folder);
}

TEST_F(QuizControllerTest, AnswerShownWhileTheOpenDialogIsUp) {
    Open(Package("one.txt", Items(1)));
    Run(ids::kCmdStep);
    display.duringDialog = [this] { controller.OnAnswer(); };
    Open(Package("two.txt", Items(2)));
    EXPECT_NE(std::find(display.calls.begin(), display.calls.end(), "answer: Ответ 1"),
              display.calls.end());
    EXPECT_EQ(Now(), (State{-1, false, true, false, true, "След. вопрос", "Загружено 2 вопросов",
                            kIntro, ""}));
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
