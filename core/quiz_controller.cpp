#include "core/quiz_controller.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace halvestine {

namespace {
constexpr const char* kDefaultExtension = ".txt";
} // namespace

QuizController::QuizController(CQuestionList& list, QuizDisplay& display)
    : list(list), display(display) {
}

bool QuizController::IsCommandEnabled(int command) const {
    switch (command) {
    case ids::kCmdNextQuestion:
        return nextEnabled;
    case ids::kCmdPreviousQuestion:
        return prevEnabled;
    case ids::kCmdAnswer:
        return answerAvailable;
    case ids::kCmdStep:
        return (step == 0 && nextEnabled) || (step == 1 && answerAvailable);
    case ids::kCmdFileOpen:
        return true;
    default:
        return false;
    }
}

void QuizController::OnNextQuestion() {
    if (!list.HasNext()) {
        return;
    }
    ShowQuestion(list.NextQuestion());
}

void QuizController::OnPreviousQuestion() {
    if (list.GetPosition() <= 0) {
        return;
    }
    ShowQuestion(list.PreviousQuestion());
}

void QuizController::ShowQuestion(const std::string& question) {
    display.SetQuestionText(question);
    display.SetAnswerText(std::string());
    answerAvailable = true;
    nextEnabled = list.HasNext();
    prevEnabled = list.GetPosition() > 0;
    step = 1;
    UpdateStepCaption();
    UpdateStatusText();
}

// Also the question timer's automatic answer, which comes past the enable query.
void QuizController::OnAnswer() {
    if (!answerAvailable) {
        return;
    }
    display.SetAnswerText(list.CurrentAnswer());
    step = 0;
    UpdateStepCaption();
}

void QuizController::OnStep() {
    if (step == 0) {
        OnNextQuestion();
    } else if (step == 1) {
        OnAnswer();
    }
}

void QuizController::OnOpenPackage() {
    const std::string filter(LoadString(ids::kIdsPackageFilter));
    const auto chosen = display.ChoosePackageFile(filter, kDefaultExtension, lastPath);
    if (!chosen) {
        return;
    }
    // Kept even when the file does not load, so the next dialog starts there.
    lastPath = *chosen;
    if (list.Load(lastPath)) {
        nextEnabled = true;
        // The new package replaced the old one and stands before its first question, so
        // nothing of the old position may stay usable.
        answerAvailable = false;
        prevEnabled = false;
        step = 0;
        UpdateStepCaption();
        UpdateTitle();
    } else {
        nextEnabled = false;
        answerAvailable = false;
    }
    display.SetQuestionText(list.GetIntroduction());
    display.SetAnswerText(std::string());
    UpdateStatusText();
}

void QuizController::UpdateTitle() {
    if (lastPath.empty()) {
        display.SetTitle(std::string(LoadString(ids::kIdsAppTitle)));
    } else {
        display.SetTitle(FormatString(ids::kIdsTitleWithPath, lastPath.string()));
    }
}

void QuizController::UpdateStepCaption() {
    std::string caption;
    if (step == 0) {
        caption = LoadString(ids::kIdsStepNextQuestion);
    } else if (step == 1) {
        caption = LoadString(ids::kIdsStepAnswer);
    }
    display.SetStepCaption(caption);
}

void QuizController::UpdateStatusText() {
    const int count = list.GetCount();
    const int position = list.GetPosition();
    std::string status;
    if (count == 0) {
        status.clear();
    } else if (position + 1 > 0) {
        status = FormatString(ids::kIdsQuestionOf, position + 1, count);
    } else {
        status = FormatString(ids::kIdsQuestionsLoaded, count);
    }
    display.SetStatusText(status);
}

} // namespace halvestine
