// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/quiz_controller.h"
#include "settings/quiz_settings.h"
#include "timer/phase_schedule.h"

#include <QList>
#include <QWidget>

#include <filesystem>
#include <string>

class QAction;
class QScreen;

namespace halvestine {

class CFittedColumn;
class CPhaseClock;

// The players' screen: a second top-level window for a projector or a second monitor. It
// shows the tour and number of the question, its text as large as the window allows and
// without the notes meant for the reader, the timer's count in big figures, and the answer
// once the reader has revealed it, when the settings let the players see it. Its parts are
// the columns "playersHeading", "playersQuestion" and "playersAnswer" and the clock
// "playersClock".
class CPlayersScreen : public QWidget, public QuizDisplay {
    Q_OBJECT
public:
    explicit CPlayersScreen(const QuizSettings& settings);
    ~CPlayersScreen() override;

    // The main window's commands: their keys work here as there, except the keys the
    // screen keeps for itself (F11).
    void AddCommandActions(const QList<QAction*>& actions);

    // Opens full screen on `screen`, or as an ordinary window when there is none.
    void OpenOn(QScreen* screen);
    void ToggleFullScreen();
    // Blanks the screen to black, or brings back what it shows; the quiz goes on behind it.
    void ToggleBlank();
    bool IsBlank() const { return m_blank; }
    // Shows the revealed answer, or takes it away, as the settings now say.
    void ApplySettings();

    void ShowPhase(const PhasePlan& plan, const PhaseState& state);
    // A manual stop clears the clock; a count that ran out keeps its «Время!» until the next
    // text is shown.
    void EndPhases(bool manual);

    // QuizDisplay; the band, the title and the messages are the reader's window's.
    void SetQuestion(const ShownQuestion& question) override;
    void SetQuestionText(const std::string& text) override;
    void SetPackageFolder(const std::filesystem::path& folder) override;
    void SetAnswerText(const std::string& text) override;
    void SetStepCaption(const std::string& /*text*/) override {}
    void SetStatusText(const std::string& /*text*/) override {}
    void SetTitle(const std::string& /*text*/) override {}
    void ShowMessage(const std::string& /*text*/) override {}

signals:
    // The user closed the window.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Arrange();
    void ShowAnswer();
    // A new text is shown: the «Время!» of the count before belongs to the text before.
    void ClearEndedCount();

    const QuizSettings& m_settings;
    CFittedColumn* m_heading;
    CFittedColumn* m_question;
    CFittedColumn* m_answer;
    CPhaseClock* m_clock;
    std::filesystem::path m_pictureFolder;
    std::string m_revealedAnswer; // empty until the reader reveals the answer
    bool m_counting = false;      // a count runs: its clock goes on from text to text
    bool m_blank = false;
};

// The answer as the players see it: with its Зачёт and Комментарий, without the lines of its
// sources and authors.
std::string AnswerForPlayers(const std::string& answer);

// The screen the players' screen opens on: the one it stood on last time unless that is
// the main window's, else the leftmost screen besides the main window's; nullptr when the
// main window's screen is the only one.
QScreen* ChoosePlayersScreen(const QList<QScreen*>& screens, const QScreen* mainScreen,
                             const QString& remembered);

} // namespace halvestine
