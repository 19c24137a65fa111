// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/quiz_controller.h"

#include "core/question_markup.h"
#include "resources/plural.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <utility>

namespace halvestine {

std::string TourTitle(std::string_view tour) {
    while (!tour.empty() && (tour.back() == '.' || tour.back() == ' ' || tour.back() == '\t')) {
        tour.remove_suffix(1);
    }
    return std::string(tour);
}

std::string QuestionPlace(const ShownQuestion& question) {
    const std::string tour = TourTitle(question.tour);
    if (tour.empty()) {
        return FormatString(ids::kIdsQuestionPlace, question.number, question.position + 1,
                            question.count);
    }
    return FormatString(ids::kIdsQuestionPlaceInTour, tour, question.number, question.position + 1,
                        question.count);
}

QuizController::QuizController(CQuestionList& list, QuizDisplay& display) : m_list(list) {
    AddDisplay(display);
}

void QuizController::AddDisplay(QuizDisplay& display) {
    if (std::find(m_displays.begin(), m_displays.end(), &display) == m_displays.end()) {
        m_displays.push_back(&display);
        // A display added while a package is shown learns where its pictures lie.
        if (!m_packagePath.empty()) {
            display.SetPackageFolder(PackageFolder());
        }
    }
}

void QuizController::RemoveDisplay(QuizDisplay& display) {
    std::erase(m_displays, &display);
}

template <typename T>
void QuizController::Show(void (QuizDisplay::*set)(const T&), const T& value) {
    // By index: a display may go away while another one shows a message box.
    for (std::size_t i = 0; i < m_displays.size(); ++i) {
        (m_displays[i]->*set)(value);
    }
}

bool QuizController::IsCommandEnabled(int command) const {
    switch (command) {
    case ids::kCmdNextQuestion:
        return m_nextEnabled;
    case ids::kCmdPreviousQuestion:
        return m_prevEnabled;
    case ids::kCmdAnswer:
        return m_answerAvailable;
    case ids::kCmdStep:
        if (m_step == Step::NextQuestion) {
            return m_nextEnabled || (m_list.GetPosition() >= 0 && !m_atEnd);
        }
        return m_answerAvailable;
    case ids::kCmdFileOpen:
        return true;
    default:
        return false;
    }
}

void QuizController::OnNextQuestion() {
    if (!m_list.HasNext()) {
        return;
    }
    m_keptPosition = -1;
    ShowQuestion(m_list.NextQuestion());
}

void QuizController::OnPreviousQuestion() {
    if (m_atEnd) {
        // Back from the end: the last question again.
        ShowQuestion(m_list.GetItem(m_list.GetPosition()).question);
        return;
    }
    if (m_list.GetPosition() <= 0) {
        return;
    }
    m_keptPosition = -1;
    ShowQuestion(m_list.PreviousQuestion());
}

void QuizController::ShowEnd() {
    m_atEnd = true;
    m_shownKind = {};
    m_answerAvailable = false;
    m_prevEnabled = true;
    const std::string end = FormatString(ids::kIdsPackageEnded, m_list.GetCount());
    Show(&QuizDisplay::SetQuestionText, end);
    Show(&QuizDisplay::SetAnswerText, std::string());
    Show(&QuizDisplay::SetStatusText, end);
    UpdateStepCaption();
}

void QuizController::ShowQuestion(std::string question) {
    m_atEnd = false;
    // The texts are taken over and cut in place: a question may be megabytes long.
    ShownQuestion shown;
    shown.text = std::move(question);
    shown.tour = m_list.CurrentTour();
    shown.number = m_list.CurrentNumber();
    shown.body = m_list.CurrentQuestionBody();
    shown.body.erase(0, shown.body.size() -
                            TextAfterHeading(shown.body, m_options.questionWord).size());
    shown.kind = FindQuestionKind(shown.text, m_options.questionWord);
    shown.position = m_list.GetPosition();
    shown.count = m_list.GetCount();
    m_shownKind = shown.kind;
    Show(&QuizDisplay::SetQuestion, shown);
    Show(&QuizDisplay::SetAnswerText, std::string());
    m_answerAvailable = true;
    m_nextEnabled = m_list.HasNext();
    m_prevEnabled = m_list.GetPosition() > 0;
    m_step = Step::Answer;
    UpdateStepCaption();
    UpdateStatusText();
}

void QuizController::OnAnswer() {
    if (!m_answerAvailable) {
        return;
    }
    Show(&QuizDisplay::SetAnswerText, m_list.CurrentAnswer());
    m_step = Step::NextQuestion;
    UpdateStepCaption();
}

void QuizController::OnStep() {
    if (m_step == Step::NextQuestion && !m_list.HasNext() && m_list.GetPosition() >= 0) {
        if (!m_atEnd) {
            ShowEnd();
        }
    } else if (m_step == Step::NextQuestion) {
        OnNextQuestion();
    } else {
        OnAnswer();
    }
}

void QuizController::GoToQuestion(int index) {
    if (index < 0 || index >= m_list.GetCount()) {
        return;
    }
    ShowQuestion(m_list.GoTo(index));
}

void QuizController::OpenPackage(const std::filesystem::path& path) {
    // Kept even when the file does not load, so the next dialog starts there.
    m_lastPath = path;
    CQuestionList fresh;
    if (!Read(fresh, path)) {
        // The file did not open: the package stays, but nothing more can be shown from it.
        m_nextEnabled = false;
        m_answerAvailable = false;
        ShowText(m_list.GetIntroduction());
        Show(&QuizDisplay::SetAnswerText, std::string());
        UpdateStatusText();
        return;
    }
    if (!TakeOver(fresh, path)) {
        return;
    }
    m_packagePath = path;
    m_keptPosition = -1;
    ShowIntroduction();
}

const std::filesystem::path& QuizController::LastPackagePath() const {
    return m_lastPath;
}

void QuizController::SetLoadOptions(const LoadOptions& options) {
    m_options = options;
}

void QuizController::SetPackageReader(PackageReader reader) {
    m_reader = std::move(reader);
}

bool QuizController::Read(CQuestionList& fresh, const std::filesystem::path& path) {
    return m_reader ? m_reader(fresh, path, m_options) : fresh.Load(path, m_options);
}

std::optional<TextEncoding> QuizController::PackageEncoding() const {
    if (m_packagePath.empty()) {
        return std::nullopt;
    }
    return m_list.GetEncoding();
}

void QuizController::ReloadPackage() {
    if (m_packagePath.empty()) {
        return;
    }
    int position = m_list.GetPosition();
    bool answerShown = position >= 0 && m_step == Step::NextQuestion;
    if (position < 0 && m_keptPosition >= 0) {
        position = m_keptPosition;
        answerShown = m_keptAnswerShown;
    }
    CQuestionList fresh;
    if (!Read(fresh, m_packagePath)) {
        Show(&QuizDisplay::ShowMessage,
             FormatString(ids::kIdsCannotReopen, m_packagePath.string()));
        return;
    }
    if (!TakeOver(fresh, m_packagePath)) {
        return;
    }
    if (position < 0 || position >= m_list.GetCount()) {
        m_keptPosition = position;
        m_keptAnswerShown = answerShown;
        ShowIntroduction();
        return;
    }
    m_keptPosition = -1;
    GoToQuestion(position);
    if (answerShown) {
        OnAnswer();
    }
}

bool QuizController::TakeOver(CQuestionList& fresh, const std::filesystem::path& path) {
    if (fresh.GetCount() == 0) {
        Show(&QuizDisplay::ShowMessage, FormatString(ids::kIdsNoQuestionsFound, path.string()));
        return false;
    }
    m_list = std::move(fresh);
    return true;
}

// A package just taken over stands before its first question.
void QuizController::ShowIntroduction() {
    m_atEnd = false;
    m_nextEnabled = m_list.HasNext();
    m_answerAvailable = false;
    m_prevEnabled = false;
    m_step = Step::NextQuestion;
    UpdateStepCaption();
    UpdateTitle();
    ShowText(m_list.GetIntroduction());
    Show(&QuizDisplay::SetAnswerText, std::string());
    UpdateStatusText();
}

void QuizController::ShowText(const std::string& introduction) {
    m_shownKind = {};
    // An introduction names pictures too, and no question has told where they lie yet.
    Show(&QuizDisplay::SetPackageFolder, PackageFolder());
    Show(&QuizDisplay::SetQuestionText, introduction);
}

std::filesystem::path QuizController::PackageFolder() const {
    return m_packagePath.parent_path();
}

void QuizController::UpdateTitle() {
    if (m_packagePath.empty()) {
        Show(&QuizDisplay::SetTitle, std::string(LoadString(ids::kIdsAppTitle)));
    } else {
        Show(&QuizDisplay::SetTitle, FormatString(ids::kIdsTitleWithPath, m_packagePath.string()));
    }
}

void QuizController::UpdateStepCaption() {
    Show(&QuizDisplay::SetStepCaption,
         std::string(LoadString(m_step == Step::NextQuestion ? ids::kIdsStepNextQuestion
                                                             : ids::kIdsStepAnswer)));
}

void QuizController::UpdateStatusText() {
    const int count = m_list.GetCount();
    const int position = m_list.GetPosition();
    std::string status;
    if (count > 0 && position >= 0) {
        status = FormatString(ids::kIdsQuestionOf, position + 1, count);
    } else if (count > 0) {
        // Which encoding it was read in tells at once whether the text came out right.
        status = FormatString(ids::kIdsLoadedInEncoding,
                              FormatString(PluralStringId(ids::kIdsQuestionsLoaded, count), count),
                              std::string(EncodingName(m_list.GetEncoding())));
    }
    Show(&QuizDisplay::SetStatusText, status);
}

} // namespace halvestine
