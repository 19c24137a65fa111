#pragma once

#include "core/question_list.h"

#include <filesystem>
#include <optional>
#include <string>

namespace halvestine {

// What the quiz controller needs from the window.
class QuizDisplay {
public:
    virtual ~QuizDisplay() = default;
    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetAnswerText(const std::string& text) = 0;
    virtual void SetStepCaption(const std::string& text) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    // filter in the "name|pattern|...||" form; nullopt when cancelled
    virtual std::optional<std::filesystem::path>
    ChoosePackageFile(const std::string& filter, const std::string& defaultExtension,
                      const std::filesystem::path& initialFile) = 0;
};

// Turns the quiz commands into moves of the list and texts of the window.
class QuizController {
public:
    QuizController(CQuestionList& list, QuizDisplay& display);

    bool IsCommandEnabled(int command) const; // 1000, 32773, 1001, 1003, 57601
    void OnNextQuestion();
    void OnPreviousQuestion();
    void OnAnswer();
    void OnStep();
    // Lets PackageReadError pass; only the remembered path has changed then.
    void OnOpenPackage();
    void UpdateTitle();

private:
    void ShowQuestion(const std::string& question);
    void UpdateStepCaption();
    void UpdateStatusText();

    CQuestionList& list;
    QuizDisplay& display;
    bool prevEnabled = false;
    bool nextEnabled = false;
    bool answerAvailable = false;
    int step = 0;
    std::filesystem::path lastPath;
};

} // namespace halvestine
