// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_kind.h"
#include "core/question_list.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

// A question as the quiz shows it: the reader's pane takes the whole text; a display that
// lays the question out itself (the players' screen) takes its parts.
struct ShownQuestion {
    std::string text;   // the whole question, with the tour header block above it
    std::string tour;   // empty without tours
    std::string number; // as the package writes it, else its place from 1
    std::string body;   // without the tour header block and the question's heading
    QuestionKind kind;
    int position = 0; // its place in the package, from 0
    int count = 0;    // of the questions in the package
};

// A tour's title for a heading of its own: without the dot the package ends its line with.
std::string TourTitle(std::string_view tour);

// Where the question stands: «Тур 3 · вопрос 6 · 36 из 122», «Вопрос 6 · 36 из 122».
std::string QuestionPlace(const ShownQuestion& question);

// What the quiz controller needs from a window that shows the quiz.
class QuizDisplay {
public:
    virtual ~QuizDisplay() = default;
    // A question is shown; a display that needs only its text leaves it to SetQuestionText.
    virtual void SetQuestion(const ShownQuestion& question) { SetQuestionText(question.text); }
    // Any other text of the question pane: the introduction.
    virtual void SetQuestionText(const std::string& text) = 0;
    // Where the pictures named by the texts that follow lie: the folder of the package shown.
    // Told when a display is added and before each introduction.
    virtual void SetPackageFolder(const std::filesystem::path& /*folder*/) {}
    // Empty while a question's answer is not revealed.
    virtual void SetAnswerText(const std::string& text) = 0;
    virtual void SetStepCaption(const std::string& text) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    // A message for the user, in a message box of the window.
    virtual void ShowMessage(const std::string& text) = 0;
};

// Turns the quiz commands into moves of the list and texts of every display.
class QuizController {
public:
    // Reads a package into a list as CQuestionList::Load does, with its contract.
    using PackageReader = std::function<bool(CQuestionList& list, const std::filesystem::path& path,
                                             const LoadOptions& options)>;

    // The list is the quiz's package; the display is the first of its displays.
    QuizController(CQuestionList& list, QuizDisplay& display);

    // Every display gets every text from now on; a display is added once however often.
    void AddDisplay(QuizDisplay& display);
    void RemoveDisplay(QuizDisplay& display);

    bool IsCommandEnabled(int command) const; // 1000, 32773, 1001, 1003, 57601
    void OnNextQuestion();
    void OnPreviousQuestion();
    // Also the question timer's automatic answer, which comes past the enable query.
    void OnAnswer();
    void OnStep();

    // Reads the package at `path` and shows it, when it holds a question; otherwise the
    // package shown before stays as it was and a message says why. A PackageReadError or a
    // PackageLoadCancelled passes through; only LastPackagePath() has changed then.
    void OpenPackage(const std::filesystem::path& path);
    // The file last asked for, loaded or not: where the next open dialog starts.
    const std::filesystem::path& LastPackagePath() const;
    // The options the next loads use.
    void SetLoadOptions(const LoadOptions& options);
    // How packages are read from now on (a window reads them on a thread of its own);
    // CQuestionList::Load without one.
    void SetPackageReader(PackageReader reader);
    // Reads the package shown again with the current options, keeping its position when the
    // package read is long enough; nothing happens while no package is shown. A package read
    // too short (in a wrong encoding) shows its introduction, and the next reading long
    // enough goes back to the question the reader had. Errors pass through as in OpenPackage.
    void ReloadPackage();
    // The encoding the package shown was read in; nullopt while none is shown.
    std::optional<TextEncoding> PackageEncoding() const;

    void UpdateTitle();

    // Whether a question is shown with its answer revealed.
    bool IsAnswerShown() const { return m_list.GetPosition() >= 0 && m_step == Step::NextQuestion; }

    // The kind of the question shown; an ordinary one while no question is shown.
    QuestionKind CurrentQuestionKind() const { return m_shownKind; }

private:
    enum class Step { NextQuestion, Answer };

    // Takes `fresh` over when it holds a question; false, after a message, when it does not.
    bool TakeOver(CQuestionList& fresh, const std::filesystem::path& path);
    bool Read(CQuestionList& fresh, const std::filesystem::path& path);
    void ShowIntroduction();
    void ShowQuestion(std::string question);
    void ShowText(const std::string& introduction);
    // The folder of the package shown, where its pictures lie; empty while none is shown.
    std::filesystem::path PackageFolder() const;
    void UpdateStepCaption();
    void UpdateStatusText();
    template <typename T> void Show(void (QuizDisplay::*set)(const T&), const T& value);

    CQuestionList& m_list;
    std::vector<QuizDisplay*> m_displays;
    LoadOptions m_options;
    PackageReader m_reader;
    bool m_prevEnabled = false;
    bool m_nextEnabled = false;
    bool m_answerAvailable = false;
    Step m_step = Step::NextQuestion;
    // The question (and whether its answer was shown) that a reading too short left; -1 when
    // the reader has moved since.
    int m_keptPosition = -1;
    bool m_keptAnswerShown = false;
    QuestionKind m_shownKind;
    std::filesystem::path m_lastPath;    // the file last asked for
    std::filesystem::path m_packagePath; // the package shown; the title names it
};

} // namespace halvestine
