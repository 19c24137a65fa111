#pragma once

#include "core/question_list.h"
#include "core/quiz_controller.h"
#include "resources/bars.h"
#include "timer/question_timer.h"
#include "ui/command_target.h"
#include "ui/options_sheet.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;

namespace halvestine {

class CAnswerView;
class CFrameStatusBar;
class CPaneView;
class CQuestionBar;
class CQuestionView;
class CTimerBar;
class CTimerProgress;
class FileChooser;
class MessageBoxes;
class SoundPlayer;

// The program's one window. It owns every piece of state of the run, routes every command
// and is the display of the quiz controller and of the question timer.
class CMainFrame : public QMainWindow,
                   public QuizDisplay,
                   public TimerDisplay,
                   public CommandTarget {
    Q_OBJECT
public:
    // Reads the settings file (through the options sheet) before any window exists. The
    // application target handles the application's commands (About, Exit); without one the
    // frame uses its own.
    CMainFrame(std::filesystem::path settingsFile, FileChooser& files, SoundPlayer& sounds,
               MessageBoxes& messages, CommandTarget* application = nullptr);
    ~CMainFrame() override;

    // Builds the window: client area, bars, bands and status bar. False when a part could
    // not be made.
    bool Create();

    // The user guide into the question pane, the readme into the answer pane.
    void ShowBuiltInDocuments();

    // Runs a command along the route, after one more check of its enable rule; false when
    // nobody handles it or it is disabled.
    bool RunCommand(int command);
    bool IsCommandAvailable(int command) const;
    // Applies every enable rule to the actions and band buttons, and refreshes the lock-key
    // indicators; done whenever the event loop goes idle.
    void UpdateCommandStates();

    // Parts of the window, for the application object and for tests.
    CQuestionView* QuestionPane() const { return questionPane; }
    CAnswerView* AnswerPane() const { return answerPane; }
    CPaneView* ActivePane() const;
    QSplitter* Splitter() const { return splitter; }
    QAction* Action(int command) const;
    QMenu* Popup(int index) const;
    QToolBar* Toolbar() const { return toolbar; }
    CQuestionBar* QuestionBand() const { return questionBand; }
    CTimerBar* TimerBand() const { return timerBand; }
    QPushButton* StepButton() const;
    QLabel* StatusText() const;
    QPushButton* TimerButton() const;
    CTimerProgress* TimerProgress() const;
    CFrameStatusBar* FrameStatusBar() const { return frameStatusBar; }
    CDorvantSheet& Sheet() { return sheet; }
    QuizController& Quiz() { return quiz; }
    QuestionTimer& Timer() { return timer; }
    QTimer* TickTimer() const { return tick; }
    // Shortens the one-second period, for tests that run a whole count.
    void SetTickInterval(int milliseconds);

    // QuizDisplay
    void SetQuestionText(const std::string& text) override;
    void SetAnswerText(const std::string& text) override;
    void SetStepCaption(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetTitle(const std::string& text) override;
    std::optional<std::filesystem::path>
    ChoosePackageFile(const std::string& filter, const std::string& defaultExtension,
                      const std::filesystem::path& initialFile) override;

    // TimerDisplay
    void SetBarRange(std::uint16_t upper) override;
    void SetBarColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
    void SetBarPosition(int position) override;
    void DrawTimerText(const std::string& text) override;
    void SetButtonCaption(const std::string& text) override;
    void StartTick() override;
    void StopTick() override;
    void PlaySoundFile(const std::filesystem::path& path) override;

    // CommandTarget: the commands the frame itself handles.
    bool HandlesCommand(int command) const override;
    bool IsCommandEnabled(int command) const override;
    std::optional<bool> IsCommandChecked(int command) const override;
    void OnCommand(int command) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool CreateClientArea();
    void CreateActions();
    void CreateMenu();
    bool CreateToolbar();
    bool CreateBands();
    bool CreateStatusBar();
    void OpenPackage();
    void SetActivePane(CPaneView* pane);
    CommandTarget* FindHandler(int command) const;
    void RefreshLockKeys();

    // Constructed first and destroyed last: it reads the settings file before any window
    // exists and writes it after the window is gone.
    CDorvantSheet sheet;
    CQuestionList list;
    QuizController quiz;
    QuestionTimer timer;

    FileChooser& files;
    SoundPlayer& sounds;
    MessageBoxes& messages;
    std::unique_ptr<CommandTarget> ownApplication;
    CommandTarget* application;

    QSplitter* splitter = nullptr;
    CQuestionView* questionPane = nullptr;
    CAnswerView* answerPane = nullptr;
    QPointer<CPaneView> activePane;
    QToolBar* toolbar = nullptr;
    CQuestionBar* questionBand = nullptr;
    CTimerBar* timerBand = nullptr;
    CFrameStatusBar* frameStatusBar = nullptr;
    QTimer* tick = nullptr;
    QTimer* lockKeys = nullptr;
    QElapsedTimer lockKeysRead;
    std::map<int, QAction*> actions;
    std::vector<QMenu*> popups;
    QMetaObject::Connection idleConnection;
    int questionHeight = 0;
    bool created = false;
};

} // namespace halvestine
