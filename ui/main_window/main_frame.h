// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"
#include "core/quiz_controller.h"
#include "timer/question_timer.h"
#include "ui/common/command_target.h"
#include "ui/options/options_sheet.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSplitter;
class QTimer;
class QToolBar;

namespace halvestine {

class ApplicationCommands;
class CFileDrops;
class COutlineDock;
class CRecentMenu;
class CSearchBar;
class Prompts;
struct SearchHit;
class CAnswerView;
class CFrameStatusBar;
class CommandRouter;
class CPackageLoader;
class CPaneView;
class CPlayersScreen;
class CQuestionBar;
class CQuestionView;
class CRingController;
class CTimerBar;
class CTrainingDesk;
class TrainingQuestions;
class FileChooser;
class FontChooser;
class MessageBoxes;
class SoundPlayer;

// The program's one main window. It owns every piece of state of the run, registers the
// commands it handles and is a display of the quiz controller and of the question timer.
// Its parts carry object names: "questionPane", "answerPane", "splitter", "toolbar",
// "questionBand", "timerBand", "statusBar"; every command's action, every band control and
// the one-second timer 101 are named by their numbers. The players' screen is a window of
// its own, "playersScreen", which the frame makes, shows, hides and ends.
class CMainFrame : public QMainWindow,
                   public QuizDisplay,
                   public TimerDisplay,
                   public CommandTarget {
    Q_OBJECT
public:
    // Reads the settings file (through the options sheet) before any window exists. The
    // application target handles the application's commands (About, Exit); without one the
    // frame uses its own. The program's own window starts a new user, who has no settings
    // file yet, with the tournament's warnings.
    CMainFrame(std::filesystem::path settingsFile, FileChooser& files, SoundPlayer& sounds,
               MessageBoxes& messages, CommandTarget* application = nullptr,
               CDorvantSheet::Start start = CDorvantSheet::Start::Defaults);
    ~CMainFrame() override;

    // The font dialog of «Шрифт...»; the frame uses the standard one until told otherwise.
    void SetFontChooser(FontChooser& fonts) { m_fonts = &fonts; }
    // The small questions of the window (go to a question, a recent package gone); the frame
    // asks with the standard dialogs until told otherwise.
    void SetPrompts(Prompts& prompts) { m_prompts = &prompts; }
    // The «Да»/«Нет» questions of the training; the standard boxes until told otherwise.
    void SetTrainingQuestions(TrainingQuestions& questions);
    // Opens the file the trainings are kept in (at start, once the window is made); until
    // then a training is kept in memory only.
    void OpenTrainings(const std::filesystem::path& file);
    // The teams, marks and answers of the package shown, in the dock "trainingDock".
    CTrainingDesk& Training() { return *m_training; }

    // Builds the window: client area, bars, bands and status bar. False when a part could
    // not be made.
    bool Create();
    // The брейн-ринг of this window; nullptr before Create.
    CRingController* BrainRing() const { return m_ring; }

    // Sets the title, shows the window painted at once and puts the focus in the question
    // pane.
    void ShowAtStart();

    // The user guide into the question pane, the readme into the answer pane.
    void ShowBuiltInDocuments();
    // Opens a package as the open command does once a file is chosen, reading it on a thread
    // of its own; a read error is shown in a message box, a reading called off changes
    // nothing. True when the package was taken over (its training is then looked for).
    bool OpenPackage(const std::filesystem::path& file);
    // The package named on the command line: opened as OpenPackage does; one that is not
    // there is said in a message box, and the guide stays in the panes.
    void OpenStartPackage(const std::filesystem::path& file);
    // At start, when the settings say so: the package last open, at the question where it
    // stood, its answer hidden. Nothing happens when its file is gone.
    void ReopenLastPackage();

    // Runs a command along the route (active pane, frame, application), after one more check
    // of its enable rule; false when nobody handles it or it is disabled. Another window
    // routes its keys here.
    bool RunCommand(int command);

    // The end of the run: writes the settings when SaveOnExit is on, and tells the user when
    // that fails. False after a failure.
    bool SaveSettingsAtExit();

    // QuizDisplay
    void SetQuestion(const ShownQuestion& question) override;
    void SetPackageFolder(const std::filesystem::path& folder) override;
    void SetQuestionText(const std::string& text) override;
    void SetAnswerText(const std::string& text) override;
    void SetStepCaption(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetTitle(const std::string& text) override;
    void ShowMessage(const std::string& text) override;

    // TimerDisplay
    void SetBarRange(std::uint16_t upper) override;
    void SetBarColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
    void SetBarPosition(int position) override;
    void DrawTimerText(const std::string& text) override;
    void DrawTimerTexts(const std::vector<std::string>& texts) override;
    void SetButtonCaption(const std::string& text) override;
    void SetButtonCaptions(const std::vector<std::string>& texts) override;
    void StartTick() override;
    void StopTick() override;
    void PlaySoundFile(const std::filesystem::path& path) override;
    void ShowPhase(const PhasePlan& plan, const PhaseState& state) override;
    void EndPhases(bool manual) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RegisterCommands();
    bool CreateClientArea();
    void CreateMenu();
    bool CreateToolbar();
    bool CreateBands();
    bool CreateStatusBar();
    void CreateTrainingDock();
    // Shows question `position` of the package shown (-1: its introduction), with its answer
    // when `answerShown`, as the quiz keys would.
    void GoToQuestion(int position, bool answerShown);
    void FitToScreen();
    void ArrangeBands();
    void ChoosePackage();
    void ChooseEncoding(TextEncoding encoding);
    void RunOptions();
    // Runs a load of the quiz controller and answers what it throws.
    void ReadPackage(const std::function<void()>& load);
    void SetActivePane(CPaneView* pane);
    void RefreshLockKeys();
    // The panes' font as the settings have it, on both panes.
    void ApplyPaneFont();
    // So many steps larger (above 0) or smaller, both panes together.
    void Zoom(int steps);
    void ResetZoom();
    void ChoosePaneFont();
    void ToggleFullScreen();
    void CreatePlayersScreen();
    // The remote's keys, each command one action named by its number, working while the
    // setting «Управление с пульта» is on.
    void CreateRemote();
    void ApplyRemoteSetting();
    // A step on: the question, its count, its answer, the next question.
    void RemoteForward();
    void TogglePlayersScreen();
    void OpenPlayersScreen();
    // Keeps in the settings whether the players' screen stays open and where it stands.
    void RememberPlayersScreen(bool open);
    void CreateBrainRing();
    void ToggleBrainRing();

    // Finding one's way in a package (main_frame_navigation.cpp): the recent packages, files
    // dropped on the windows, going to a question, the outline and the search.
    void RegisterNavigation();
    void CreateNavigation();
    Prompts& UsedPrompts();
    void ChooseRecent(int place);
    void ChooseMissingRecent(int place);
    void ClearRecent();
    // Puts a package just opened first among the recent ones.
    void RememberPackage(const std::filesystem::path& file);
    void SaveRecent();
    void AskGoToQuestion();
    // Shows a question with its answer hidden, the timer stopped: at once, however far.
    void JumpToQuestion(int index);
    void GoToHit(const SearchHit& hit);
    void ToggleOutline();
    void OpenDropped(const std::vector<std::filesystem::path>& files);
    // What follows the quiz: a package read, a question or the introduction shown, an answer.
    void PackageShown();
    void QuestionShown();
    void AnswerShown();
    // Keeps the outline's state and the recent packages at the end of the run.
    void RememberNavigation();

    // Constructed first and destroyed last: it reads the settings file before any window
    // exists and writes it after the window is gone.
    CDorvantSheet m_sheet;
    CQuestionList m_list;
    QuizController m_quiz;
    QuestionTimer m_timer;

    FileChooser& m_files;
    SoundPlayer& m_sounds;
    MessageBoxes& m_messages;
    std::unique_ptr<FontChooser> m_ownFonts;
    FontChooser* m_fonts;
    std::unique_ptr<ApplicationCommands> m_ownApplication;
    CommandTarget* m_application;

    CPackageLoader* m_loader = nullptr;
    CommandRouter* m_commands = nullptr;
    QSplitter* m_splitter = nullptr;
    CQuestionView* m_questionPane = nullptr;
    CAnswerView* m_answerPane = nullptr;
    QPointer<CPaneView> m_activePane;
    QToolBar* m_toolbar = nullptr;
    CQuestionBar* m_questionBand = nullptr;
    CTimerBar* m_timerBand = nullptr;
    CFrameStatusBar* m_statusBar = nullptr;
    std::unique_ptr<CPlayersScreen> m_playersScreen;
    CRingController* m_ring = nullptr;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts = nullptr;
    COutlineDock* m_outline = nullptr;
    CSearchBar* m_searchBar = nullptr;
    CRecentMenu* m_recent = nullptr;
    CFileDrops* m_drops = nullptr;
    std::string m_recentShown; // the recent list's name of the package shown
    std::unique_ptr<TrainingQuestions> m_ownQuestions;
    std::unique_ptr<CTrainingDesk> m_training;
    // The package reader read a package with questions: the open takes it over.
    bool m_packageRead = false;
    QTimer* m_tick = nullptr;
    QTimer* m_lockKeys = nullptr;
    int m_questionHeight = 0;
    // The question whose count the remote has started; -2 for none.
    int m_countedPosition = -2;
    bool m_created = false;
    // The desktop's font for the panes: the size «Обычный размер» returns to.
    QFont m_normalPaneFont;
    // Where a normal window stood before full screen, to stand there again after it.
    QRect m_geometryBeforeFullScreen;
    // Where the pictures of the package shown lie.
    std::filesystem::path m_pictureFolder;
};

} // namespace halvestine
