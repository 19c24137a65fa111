// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/main_frame.h"

#include "resources/accelerators.h"
#include "resources/bars.h"
#include "resources/layouts.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "resources/zoom.h"
#include "ui/app/app_commands.h"
#include "ui/app/exit_save.h"
#include "ui/brain_ring/ring_controller.h"
#include "ui/common/artwork.h"
#include "ui/common/command_router.h"
#include "ui/common/file_chooser.h"
#include "ui/common/key_map.h"
#include "ui/common/message_box.h"
#include "ui/common/prompts.h"
#include "ui/common/qt_text.h"
#include "ui/documents/built_in_documents.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/font_chooser.h"
#include "ui/main_window/frame_status_bar.h"
#include "ui/main_window/lock_keys.h"
#include "ui/main_window/package_loader.h"
#include "ui/main_window/package_options.h"
#include "ui/main_window/pane_font.h"
#include "ui/main_window/question_bar.h"
#include "ui/main_window/question_view.h"
#include "ui/main_window/reader_markup.h"
#include "ui/main_window/timer_bar.h"
#include "ui/main_window/timer_progress.h"
#include "ui/navigation/outline_dock.h"
#include "ui/players/players_screen.h"
#include "ui/sound/sound_player.h"
#include "ui/training/training_desk.h"
#include "ui/training/training_questions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <span>

namespace halvestine {
namespace {

// How often the lock-key indicators are read: the window system tells nobody when they
// change.
constexpr int kLockKeyRefreshMs = 250;

// Room the band bar needs beside its bands on one row: handles and margins.
constexpr int kBandRowSlack = 16;

// Adds a popup's items, each command as its one action; a submenu's radio items exclude one
// another. `opening` is told of every submenu made.
void AddMenuItems(QMenu& menu, std::span<const MenuItemEntry> items, const CommandRouter& commands,
                  const std::function<void(QMenu&)>& opening) {
    QActionGroup* radios = nullptr;
    for (const MenuItemEntry& item : items) {
        if (item.flags & kMenuSeparator) {
            menu.addSeparator();
        } else if (!item.submenu.empty()) {
            QMenu* submenu = menu.addMenu(ToQString(item.text));
            AddMenuItems(*submenu, item.submenu, commands, opening);
            opening(*submenu);
        } else if (QAction* action = commands.Action(item.command)) {
            if (item.flags & kMenuRadio) {
                if (radios == nullptr) {
                    radios = new QActionGroup(&menu);
                }
                radios->addAction(action);
            }
            menu.addAction(action);
        }
    }
}

} // namespace

CMainFrame::CMainFrame(std::filesystem::path settingsFile, FileChooser& files, SoundPlayer& sounds,
                       MessageBoxes& messages, CommandTarget* application,
                       CDorvantSheet::Start start)
    : m_sheet(std::move(settingsFile), start), m_quiz(m_list, *this),
      m_timer(m_sheet.Settings(), *this, [this] { m_quiz.OnAnswer(); }), m_files(files),
      m_sounds(sounds), m_messages(messages), m_ownFonts(std::make_unique<SystemFontChooser>()),
      m_fonts(m_ownFonts.get()), m_application(application) {
    if (m_application == nullptr) {
        auto own = std::make_unique<ApplicationCommands>();
        own->SetMainWindow(this);
        m_application = own.get();
        m_ownApplication = std::move(own);
    }
    m_tick = new QTimer(this);
    m_tick->setObjectName(QString::number(ids::kTimerQuestion));
    m_tick->setTimerType(Qt::PreciseTimer);
    m_tick->setInterval(ids::kTimerPeriodMs);
    connect(m_tick, &QTimer::timeout, this, [this] { m_timer.OnTimerTick(); });
    m_lockKeys = new QTimer(this);
    m_lockKeys->setInterval(kLockKeyRefreshMs);
    connect(m_lockKeys, &QTimer::timeout, this, [this] { RefreshLockKeys(); });
    m_timer.SetQuestionKind([this] { return m_quiz.CurrentQuestionKind(); });
    m_loader = new CPackageLoader(this);
    m_quiz.SetLoadOptions(LoadOptionsFromSettings(m_sheet.Settings()));
    m_quiz.SetPackageReader(
        [this](CQuestionList& list, const std::filesystem::path& path, const LoadOptions& options) {
            const bool read = m_loader->Load(list, path, options);
            m_packageRead = read && list.GetCount() > 0;
            return read;
        });
    m_ownQuestions = std::make_unique<SystemTrainingQuestions>();
    m_training =
        std::make_unique<CTrainingDesk>(*this, m_list, m_files, m_messages, *m_ownQuestions);
    m_training->SetGoTo(
        [this](int position, bool answerShown) { GoToQuestion(position, answerShown); });
    m_training->SetPackageOpener(
        [this](const std::filesystem::path& file) { return OpenPackage(file); });
    m_quiz.AddDisplay(*m_training);
    RegisterCommands();
    // A sound that cannot be played says why in the message pane; the beep stays.
    m_sounds.SetErrorHandler([this](const std::string& message) {
        if (m_statusBar != nullptr) {
            m_statusBar->SetMessage(QString::fromStdString(message));
        }
    });
}

CMainFrame::~CMainFrame() {
    // The player may outlive the window.
    m_sounds.SetErrorHandler({});
    // The windows go first, with its timers; the members follow, the options sheet last.
    m_tick->stop();
    m_lockKeys->stop();
    m_quiz.RemoveDisplay(*m_training);
    if (m_playersScreen) {
        m_training->AttachPlayersScreen(nullptr);
        m_quiz.RemoveDisplay(*m_playersScreen);
        m_playersScreen.reset();
    }
    delete takeCentralWidget();
    // The outline reads the list, which goes before the window's children do.
    delete m_outline;
    m_training.reset();
}

void CMainFrame::RegisterCommands() {
    const auto quiz = [this](int command, void (QuizController::*operation)()) {
        Register(
            command,
            [this, operation] {
                const int before = m_list.GetPosition();
                (m_quiz.*operation)();
                // A count belongs to its question: moving on or back ends it.
                if (m_list.GetPosition() != before) {
                    m_timer.StopTimer(true);
                }
            },
            [this, command] { return m_quiz.IsCommandEnabled(command); });
    };
    const auto timer = [this](int command) {
        Register(
            command, [this, command] { m_timer.OnCommand(command); },
            [this, command] { return m_timer.IsCommandEnabled(command); });
    };
    Register(ids::kCmdFileOpen, [this] { ChoosePackage(); });
    quiz(ids::kCmdNextQuestion, &QuizController::OnNextQuestion);
    quiz(ids::kCmdPreviousQuestion, &QuizController::OnPreviousQuestion);
    quiz(ids::kCmdAnswer, &QuizController::OnAnswer);
    quiz(ids::kCmdStep, &QuizController::OnStep);
    timer(ids::kCmdTimerToggle);
    timer(ids::kCmdTimerStart);
    timer(ids::kCmdTimerStop);
    timer(ids::kCmdTimerPause);
    // The settings cannot change while a count reads them.
    Register(
        ids::kCmdOptions, [this] { RunOptions(); }, [this] { return !m_timer.IsRunning(); });
    for (const EncodingCommand& entry : EncodingCommands()) {
        Register(
            entry.command, [this, entry] { ChooseEncoding(entry.encoding); }, {},
            [this, entry] {
                return EncodingFromSetting(m_sheet.Settings().Encoding) == entry.encoding;
            });
    }
    Register(ids::kCmdDocumentation, [this] { ShowBuiltInDocuments(); });
    Register(
        ids::kCmdViewToolbar, [this] { m_toolbar->setVisible(m_toolbar->isHidden()); }, {},
        [this] { return !m_toolbar->isHidden(); });
    Register(
        ids::kCmdViewStatusBar, [this] { m_statusBar->setVisible(m_statusBar->isHidden()); }, {},
        [this] { return !m_statusBar->isHidden(); });
    // Word wrap is always on and cannot be chosen.
    Register(
        ids::kCmdWordWrap, nullptr, [] { return false; }, [] { return true; });
    Register(ids::kCmdZoomIn, [this] { Zoom(1); });
    Register(ids::kCmdZoomOut, [this] { Zoom(-1); });
    Register(ids::kCmdZoomReset, [this] { ResetZoom(); });
    Register(ids::kCmdPaneFont, [this] { ChoosePaneFont(); });
    Register(
        ids::kCmdFullScreen, [this] { ToggleFullScreen(); }, {}, [this] { return isFullScreen(); });
    Register(
        ids::kCmdPlayersScreen, [this] { TogglePlayersScreen(); }, {},
        [this] { return m_playersScreen && m_playersScreen->isVisible(); });
    Register(
        ids::kCmdBrainRing, [this] { ToggleBrainRing(); },
        [this] { return m_ring != nullptr && (m_ring->IsOn() || m_list.GetCount() > 0); },
        [this] { return m_ring != nullptr && m_ring->IsOn(); });
    Register(
        ids::kCmdRingStart, [this] { m_ring->Start(); },
        [this] { return m_ring != nullptr && m_ring->CanStart(); });
    Register(
        ids::kCmdRingRight, [this] { m_ring->Verdict(true); },
        [this] { return m_ring != nullptr && m_ring->CanJudge(); });
    Register(
        ids::kCmdRingWrong, [this] { m_ring->Verdict(false); },
        [this] { return m_ring != nullptr && m_ring->CanJudge(); });
    RegisterNavigation();
    // The training: marks go to the question shown, the teams and results to the package.
    const auto training = [this] { return m_training->HasPackage(); };
    Register(
        ids::kCmdTrainingTeams, [this] { m_training->EditTeams(); }, training);
    for (int team = 0; team <= ids::kCmdMarkTeam9 - ids::kCmdMarkTeam1; ++team) {
        Register(
            ids::kCmdMarkTeam1 + team, [this, team] { m_training->CycleMark(team); },
            [this, team] { return m_training->CanMark(team); });
    }
    Register(
        ids::kCmdMarkTaken, [this] { m_training->MarkSingleTeam(Mark::Taken); },
        [this] { return m_training->CanMarkSingleTeam(); });
    Register(
        ids::kCmdMarkNotTaken, [this] { m_training->MarkSingleTeam(Mark::NotTaken); },
        [this] { return m_training->CanMarkSingleTeam(); });
    Register(
        ids::kCmdMarkRemoved, [this] { m_training->ToggleRemoved(); },
        [this] { return m_training->CanMark(0); }, [this] { return m_training->IsRemoved(); });
    Register(
        ids::kCmdConfirmProposals, [this] { m_training->ConfirmProposals(); },
        [this] { return m_training->HasProposals(); });
    Register(
        ids::kCmdTrainingResults, [this] { m_training->ShowResults(); }, training);
    Register(ids::kCmdTrainingList, [this] { m_training->ShowTrainings(); });
    Register(
        ids::kCmdScoreboard,
        [this] {
            if (!m_training->IsScoreboardShown() && !m_playersScreen->isVisible()) {
                OpenPlayersScreen();
                activateWindow();
            }
            m_training->ToggleScoreboard();
        },
        training, [this] { return m_training->IsScoreboardShown(); });
}

void CMainFrame::SetTrainingQuestions(TrainingQuestions& questions) {
    m_training->SetQuestions(questions);
}

void CMainFrame::OpenTrainings(const std::filesystem::path& file) {
    m_training->OpenStore(file);
}

void CMainFrame::GoToQuestion(int position, bool answerShown) {
    if (position < 0 || position >= m_list.GetCount()) {
        return;
    }
    // Straight there: every display is told of that question alone.
    m_quiz.GoToQuestion(position);
    if (answerShown && m_quiz.IsCommandEnabled(ids::kCmdAnswer)) {
        m_quiz.OnAnswer();
    }
}

bool CMainFrame::Create() {
    if (m_created) {
        return true;
    }
    setWindowIcon(MainFrameIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    if (!testAttribute(Qt::WA_Resized)) {
        // The desktop places the window; its size is a comfortable share of the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize available = screen->availableGeometry().size();
            resize(available.width() * 3 / 4, available.height() * 3 / 4);
        }
    }
    m_commands = new CommandRouter(this, [this] {
        return std::vector<const CommandTarget*>{m_activePane.data(), this, m_application};
    });
    CreateMenu();
    if (!CreateClientArea() || !CreateToolbar() || !CreateBands() || !CreateStatusBar()) {
        return false;
    }
    CreateRemote();
    CreatePlayersScreen();
    CreateTrainingDock();
    CreateBrainRing();
    CreateNavigation();
    FitToScreen();
    // The bars are in place: the question pane gets its height, the answer pane the rest.
    if (QLayout* frameLayout = layout()) {
        frameLayout->activate();
    }
    m_splitter->setSizes(
        {m_questionHeight,
         std::max(0, m_splitter->height() - m_splitter->handleWidth() - m_questionHeight)});
    // The lock keys are asked of the window system once the window is up: the first paint
    // need not wait for the answer.
    QTimer::singleShot(0, this, [this] { RefreshLockKeys(); });
    m_lockKeys->start();
    m_commands->Refresh();
    m_created = true;
    return true;
}

void CMainFrame::ShowAtStart() {
    m_quiz.UpdateTitle();
    show();
    repaint();
    // The players' screen comes back if it was open at the end of the last run.
    if (m_sheet.Settings().PlayersScreen != 0) {
        OpenPlayersScreen();
    }
    activateWindow();
    m_questionPane->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::CreatePlayersScreen() {
    m_playersScreen = std::make_unique<CPlayersScreen>(m_sheet.Settings());
    // Made hidden and kept up to date, so that it shows the quiz as it stands when opened.
    m_playersScreen->AddCommandActions(actions());
    m_quiz.AddDisplay(*m_playersScreen);
    m_training->AttachPlayersScreen(m_playersScreen.get());
    connect(m_playersScreen.get(), &CPlayersScreen::Closed, this, [this] {
        RememberPlayersScreen(false);
        m_commands->Invalidate();
    });
}

void CMainFrame::CreateRemote() {
    std::vector<int> commands;
    for (const AcceleratorEntry& key : RemoteAccelerators()) {
        if (std::find(commands.begin(), commands.end(), key.command) == commands.end()) {
            commands.push_back(key.command);
        }
    }
    for (const int command : commands) {
        auto* action = new QAction(this);
        DescribeCommand(*action, command);
        QList<QKeySequence> keys;
        for (const AcceleratorEntry& key : RemoteAccelerators()) {
            if (key.command == command) {
                keys << ToKeySequences(key);
            }
        }
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] {
            switch (command) {
            case ids::kCmdRemoteForward:
                RemoteForward();
                break;
            case ids::kCmdRemoteBack:
                RunCommand(ids::kCmdPreviousQuestion);
                break;
            default:
                if (m_playersScreen) {
                    m_playersScreen->ToggleBlank();
                }
                break;
            }
        });
        addAction(action);
    }
    ApplyRemoteSetting();
}

void CMainFrame::ApplyRemoteSetting() {
    const bool on = m_sheet.Settings().Remote != 0;
    for (const AcceleratorEntry& key : RemoteAccelerators()) {
        if (auto* action = findChild<QAction*>(QString::number(key.command))) {
            action->setEnabled(on);
        }
    }
}

void CMainFrame::RemoteForward() {
    const int position = m_list.GetPosition();
    if (m_timer.IsWaiting()) {
        RunCommand(ids::kCmdTimerStart); // the next part of a duplet or blitz
    } else if (position < 0 || m_quiz.IsAnswerShown()) {
        RunCommand(ids::kCmdStep); // the next question, or the end of the package
    } else if (m_countedPosition != position && !m_timer.IsRunning()) {
        m_countedPosition = position;
        RunCommand(ids::kCmdTimerStart);
    } else {
        RunCommand(ids::kCmdAnswer);
    }
}

void CMainFrame::TogglePlayersScreen() {
    if (m_playersScreen->isVisible()) {
        m_playersScreen->close();
        return;
    }
    OpenPlayersScreen();
    // The reader goes on in the reader's window, also where the window system hands the
    // keyboard to a new window once it is mapped.
    activateWindow();
    QTimer::singleShot(0, this, [this] { activateWindow(); });
}

void CMainFrame::OpenPlayersScreen() {
    m_playersScreen->OpenOn(ChoosePlayersScreen(QGuiApplication::screens(), screen(),
                                                ToQString(m_sheet.Settings().PlayersScreenName)));
    m_commands->Invalidate();
}

void CMainFrame::RememberPlayersScreen(bool open) {
    QuizSettings& settings = m_sheet.Settings();
    settings.PlayersScreen = open ? 1 : 0;
    if (const QScreen* where = m_playersScreen->screen()) {
        settings.PlayersScreenName = where->name().toStdString();
    }
}

bool CMainFrame::CreateClientArea() {
    // The client rectangle before any bar exists: the window less its menu bar.
    const int clientHeight = std::max(0, height() - menuBar()->sizeHint().height());
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(4);
    m_questionPane = new CQuestionView(m_splitter);
    m_questionPane->setObjectName(QStringLiteral("questionPane"));
    m_answerPane = new CAnswerView(m_splitter);
    m_answerPane->setObjectName(QStringLiteral("answerPane"));
    m_splitter->addWidget(m_questionPane);
    m_splitter->addWidget(m_answerPane);
    // The question pane keeps its height when the window grows; the answer pane takes the
    // difference.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_questionHeight = clientHeight / 2;
    m_splitter->setSizes({m_questionHeight, clientHeight - m_questionHeight});
    for (CPaneView* pane :
         {static_cast<CPaneView*>(m_questionPane), static_cast<CPaneView*>(m_answerPane)}) {
        // Two lines at the least, so that a small screen with a large font still takes the
        // window whole.
        pane->setMinimumHeight(pane->fontMetrics().lineSpacing() * 2);
        // The remote's keys go to its commands while it is on; the wheel and the scroll bar
        // still scroll.
        pane->SetCommandKeys([this](const QKeyEvent& key) {
            return IsAcceleratorKey(key) ||
                   (m_sheet.Settings().Remote != 0 && IsKeyOf(key, RemoteAccelerators()));
        });
        connect(pane, &CPaneView::Activated, this, &CMainFrame::SetActivePane);
        connect(pane, &CPaneView::ZoomRequested, this, &CMainFrame::Zoom);
        connect(pane, &CPaneView::CommandStatesChanged, m_commands, &CommandRouter::Invalidate);
        new CHandoutFrames(*pane);
        new CPanePictures(*pane);
    }
    setCentralWidget(m_splitter);
    m_activePane = m_questionPane;
    m_normalPaneFont = ReadingFont(m_questionPane->font());
    ApplyPaneFont();
    ShowBuiltInDocuments();
    return true;
}

void CMainFrame::CreateMenu() {
    const MenuTable* menu = FindMenu(ids::kMainFrame);
    if (menu == nullptr) {
        return;
    }
    const auto refreshOnOpening = [this](QMenu& popup) {
        connect(&popup, &QMenu::aboutToShow, this, [this] {
            m_commands->Refresh();
            m_statusBar->SetMessage(QString());
        });
    };
    for (const MenuPopupEntry& popupEntry : menu->popups) {
        QMenu* popup = menuBar()->addMenu(ToQString(popupEntry.text));
        AddMenuItems(*popup, popupEntry.items, *m_commands, refreshOnOpening);
        refreshOnOpening(*popup);
        connect(popup, &QMenu::aboutToHide, this, [this] { m_statusBar->ShowIdleMessage(); });
    }
}

bool CMainFrame::CreateToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(true);
    m_toolbar->setFloatable(false);
    m_toolbar->setAllowedAreas(Qt::TopToolBarArea);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButtonEntry& button : MainToolbar()) {
        if (button.command == 0) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = m_commands->Action(button.command);
        const QPixmap image = ToolbarImage(button.image);
        if (action == nullptr || image.isNull()) {
            return false;
        }
        action->setIcon(QIcon(image));
        action->setIconVisibleInMenu(false); // the menu shows its texts only, as stored
        m_toolbar->addAction(action);
    }
    connect(m_toolbar, &QToolBar::visibilityChanged, m_commands, &CommandRouter::Invalidate);
    // However the toolbar comes or goes, the other bands close up or make room for it, so
    // the panes take the rows that are freed.
    connect(m_toolbar, &QToolBar::visibilityChanged, this, [this] { ArrangeBands(); });
    return true;
}

bool CMainFrame::CreateBands() {
    if (FindLayout(ids::kLayoutQuestionBand) == nullptr ||
        FindLayout(ids::kLayoutTimerBand) == nullptr) {
        return false;
    }
    m_questionBand = new CQuestionBar(this);
    m_questionBand->setObjectName(QStringLiteral("questionBand"));
    m_timerBand = new CTimerBar(this);
    m_timerBand->setObjectName(QStringLiteral("timerBand"));
    if (m_questionBand->StepButton() == nullptr || m_questionBand->StatusText() == nullptr ||
        m_timerBand->Button() == nullptr || m_timerBand->Progress() == nullptr) {
        return false;
    }
    m_commands->Bind(m_questionBand->StepButton(), ids::kCmdStep);
    m_commands->Bind(m_timerBand->Button(), ids::kCmdTimerToggle);
    // The band bar: timer band, toolbar, question band, left to right.
    addToolBar(Qt::TopToolBarArea, m_timerBand);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    addToolBar(Qt::TopToolBarArea, m_questionBand);
    return true;
}

bool CMainFrame::CreateStatusBar() {
    m_statusBar = new CFrameStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(m_statusBar);
    return true;
}

void CMainFrame::CreateTrainingDock() {
    auto* dock = new QDockWidget(TableString(ids::kIdsTeamAnswerDock), this);
    dock->setObjectName(QStringLiteral("trainingDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setWidget(m_training->AnswersWidget(dock));
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    m_statusBar->addPermanentWidget(m_training->ScoreLabel(m_statusBar));
    m_training->SetStatusMessage([this](const QString& text) { m_statusBar->SetMessage(text); });
    m_training->SetCommandsChanged([this] { m_commands->Invalidate(); });
    // The mark keys' items name the teams they mark.
    m_training->SetKeyTeamsChanged([this](const std::vector<std::string>& names) {
        for (int team = 0; team <= ids::kCmdMarkTeam9 - ids::kCmdMarkTeam1; ++team) {
            const int command = ids::kCmdMarkTeam1 + team;
            QAction* action = m_commands->Action(command);
            const MenuItemEntry* item = FindMenuItem(ids::kMainFrame, command);
            if (action == nullptr || item == nullptr) {
                continue;
            }
            if (static_cast<std::size_t>(team) < names.size()) {
                QString name = ToQString(names[static_cast<std::size_t>(team)]);
                name.replace(QLatin1Char('&'), QStringLiteral("&&"));
                action->setText(QStringLiteral("&%1 %2\tAlt+%1").arg(team + 1).arg(name));
            } else {
                action->setText(ToQString(item->text));
            }
        }
    });
}

void CMainFrame::FitToScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QSize available = screen->availableGeometry().size();
    // Wide enough for the three bands on one row, as far as the screen allows; never larger
    // than the screen.
    const int bandsWidth = m_timerBand->sizeHint().width() + m_toolbar->sizeHint().width() +
                           m_questionBand->sizeHint().width() + kBandRowSlack;
    resize(std::min(std::max(width(), bandsWidth), available.width()),
           std::min(height(), available.height()));
    ArrangeBands();
}

// Bands that do not fit beside one another on the window's width go to rows of their own,
// so that they never push the window past the screen's edge.
void CMainFrame::ArrangeBands() {
    if (m_toolbar == nullptr || m_questionBand == nullptr || m_timerBand == nullptr) {
        return;
    }
    const int room = width() - kBandRowSlack;
    const int timerWidth = m_timerBand->sizeHint().width();
    const int toolbarWidth = m_toolbar->isHidden() ? 0 : m_toolbar->sizeHint().width();
    const int questionWidth = m_questionBand->sizeHint().width();
    const bool breakBeforeToolbar = timerWidth + toolbarWidth > room;
    const bool breakBeforeQuestions =
        (breakBeforeToolbar ? toolbarWidth : timerWidth + toolbarWidth) + questionWidth > room;
    for (const auto& [band, wanted] : {std::pair<QToolBar*, bool>{m_toolbar, breakBeforeToolbar},
                                       {m_questionBand, breakBeforeQuestions}}) {
        if (toolBarBreak(band) != wanted) {
            if (wanted) {
                insertToolBarBreak(band);
            } else {
                removeToolBarBreak(band);
            }
        }
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_commands != nullptr) {
        m_commands->Invalidate(); // the check mark of «Во весь экран»
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ArrangeBands();
}

void CMainFrame::ShowBuiltInDocuments() {
    if (m_questionPane != nullptr) {
        ShowTextResource(*m_questionPane, ids::kTextUserGuide);
    }
    if (m_answerPane != nullptr) {
        ShowTextResource(*m_answerPane, ids::kTextReadme);
    }
}

void CMainFrame::ApplyPaneFont() {
    const QFont font = PaneFont(m_sheet.Settings(), m_normalPaneFont);
    m_questionPane->SetTextFont(font);
    m_answerPane->SetTextFont(font);
}

void CMainFrame::Zoom(int steps) {
    const int normal = PointSize(m_normalPaneFont);
    int size = PointSize(m_questionPane->font());
    for (int i = 0; i < std::abs(steps); ++i) {
        size = ZoomedPointSize(size, normal, steps);
    }
    StorePaneFontSize(size, m_normalPaneFont, m_sheet.Settings());
    ApplyPaneFont();
}

void CMainFrame::ResetZoom() {
    m_sheet.Settings().FontSize = 0; // the desktop's size
    ApplyPaneFont();
}

void CMainFrame::ChoosePaneFont() {
    if (const std::optional<QFont> chosen = m_fonts->ChooseFont(this, m_questionPane->font())) {
        StorePaneFont(*chosen, m_normalPaneFont, m_sheet.Settings());
        ApplyPaneFont();
    }
}

void CMainFrame::ToggleFullScreen() {
    if (isFullScreen()) {
        // Back as it was: a maximised window stays maximised, a normal one gets its place and
        // size again.
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        if (!isMaximized() && m_geometryBeforeFullScreen.isValid()) {
            setGeometry(m_geometryBeforeFullScreen);
        }
    } else {
        m_geometryBeforeFullScreen = isMaximized() ? QRect() : geometry();
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
}

void CMainFrame::SetActivePane(CPaneView* pane) {
    if (m_activePane != pane) {
        m_activePane = pane;
        m_commands->Invalidate();
    }
}

bool CMainFrame::SaveSettingsAtExit() {
    return halvestine::SaveSettingsAtExit(m_sheet.Settings(), m_sheet.SettingsFile(), m_messages);
}

bool CMainFrame::RunCommand(int command) {
    return m_commands->Run(command);
}

void CMainFrame::RefreshLockKeys() {
    if (m_statusBar != nullptr) {
        m_statusBar->SetLockKeys(ReadLockKeys());
    }
}

void CMainFrame::ChoosePackage() {
    FileRequest request;
    request.filter = std::string(LoadString(ids::kIdsPackageFilter));
    // No extension is added: a package may have none.
    request.initialFile = m_quiz.LastPackagePath();
    request.mustExist = true;
    if (const std::optional<std::filesystem::path> chosen = m_files.ChooseFile(this, request)) {
        OpenPackage(*chosen);
    }
}

bool CMainFrame::OpenPackage(const std::filesystem::path& file) {
    const int position = m_list.GetPosition();
    m_packageRead = false;
    ReadPackage([this, &file] { m_quiz.OpenPackage(file); });
    const bool taken = m_packageRead && m_quiz.LastPackagePath() == file;
    m_packageRead = false;
    RememberPackage(file);
    // Another package shown: the count of the question before ends with it.
    if (m_list.GetPosition() != position || taken) {
        m_timer.StopTimer(true);
    }
    if (taken) {
        // A match belongs to its package: another package ends it.
        if (m_ring != nullptr && m_ring->IsOn()) {
            m_ring->End();
        }
        // A package taken over: its training is found, or a new one begins.
        m_training->PackageOpened(file);
    }
    return taken;
}

void CMainFrame::OpenStartPackage(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) {
        m_messages.Show(this, FormatString(ids::kIdsStartPackageMissing, file.string()),
                        MessageIcon::Stop);
        ShowBuiltInDocuments();
        return;
    }
    OpenPackage(file);
}

void CMainFrame::ReadPackage(const std::function<void()>& load) {
    try {
        load();
    } catch (const PackageReadError& error) {
        // The package opened but could not be read: the quiz stays as it was.
        m_messages.Show(this, error.what(), MessageIcon::Stop);
    } catch (const PackageLoadCancelled&) {
        // The user called the reading off: the quiz stays as it was, without a word.
    }
    if (m_statusBar != nullptr) {
        const std::optional<TextEncoding> encoding = m_quiz.PackageEncoding();
        m_statusBar->SetEncoding(encoding ? ToQString(EncodingName(*encoding)) : QString());
    }
    PackageShown();
}

void CMainFrame::ChooseEncoding(TextEncoding encoding) {
    QuizSettings& settings = m_sheet.Settings();
    if (EncodingFromSetting(settings.Encoding) == encoding) {
        return;
    }
    settings.Encoding = EncodingSetting(encoding);
    m_quiz.SetLoadOptions(LoadOptionsFromSettings(settings));
    ReadPackage([this] { m_quiz.ReloadPackage(); });
}

void CMainFrame::RunOptions() {
    QuizSettings& settings = m_sheet.Settings();
    const LoadOptions before = LoadOptionsFromSettings(settings);
    const bool saveOnExitWasOn = settings.SaveOnExit != 0;
    const int result = m_sheet.DoModal(this, m_files, m_messages);
    ApplyRemoteSetting();
    if (m_playersScreen) {
        m_playersScreen->ApplySettings();
    }
    if (m_ring != nullptr) {
        m_ring->ApplySettings();
    }
    // Written at once, so that a crash later loses nothing.
    if (result == ids::kIdOk) {
        SaveSettingsAtOk(settings, saveOnExitWasOn, m_sheet.SettingsFile(), m_messages, this);
    }
    // Cancel keeps what the pages took before it, so the words may have changed either way;
    // the package shown is read again with them, as the next one will be.
    const LoadOptions after = LoadOptionsFromSettings(settings);
    if (after.questionWord != before.questionWord || after.answerWord != before.answerWord) {
        m_quiz.SetLoadOptions(after);
        ReadPackage([this] { m_quiz.ReloadPackage(); });
    }
}

void CMainFrame::SetPackageFolder(const std::filesystem::path& folder) {
    m_pictureFolder = folder;
}

void CMainFrame::SetQuestion(const ShownQuestion& question) {
    ShowReaderText(*m_questionPane, question.text, m_pictureFolder);
    m_statusBar->SetIdleMessage(ToQString(QuestionPlace(question)));
    QuestionShown();
    // A question shown during a match is announced: a press from now on is a false start.
    if (m_ring != nullptr && m_ring->IsOn() && m_list.GetPosition() >= 0) {
        m_ring->Announce(m_list.GetPosition());
    }
}

void CMainFrame::SetQuestionText(const std::string& text) {
    ShowReaderText(*m_questionPane, text, m_pictureFolder);
    m_statusBar->SetIdleMessage(QString());
    QuestionShown();
}

void CMainFrame::CreateBrainRing() {
    m_ring = new CRingController(m_sheet.Settings(), m_sounds, this);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_ring->Band());
    for (const int command : {ids::kCmdRingStart, ids::kCmdRingRight, ids::kCmdRingWrong}) {
        m_commands->Bind(m_ring->CommandButton(command), command);
    }
    m_ring->AttachPlayersScreen(m_playersScreen.get());
    connect(m_ring, &CRingController::StateChanged, m_commands, &CommandRouter::Invalidate);
}

void CMainFrame::ToggleBrainRing() {
    if (m_ring->IsOn()) {
        m_ring->End();
        return;
    }
    // The match is played into the package's training, as its marks; without one (the
    // package's training is still being looked for) into one of its own.
    if (m_training && m_training->Session() != nullptr) {
        m_ring->Begin([this] { return m_training ? m_training->Session() : nullptr; },
                      [this](int team, int question, Mark mark) {
                          m_training->SetCellMark(team, question, mark == Mark::Taken ? '1' : '0');
                      });
    } else {
        m_ring->Begin(m_list.GetCount());
    }
    if (m_list.GetPosition() >= 0) {
        m_ring->Announce(m_list.GetPosition());
    }
}

void CMainFrame::SetAnswerText(const std::string& text) {
    ShowReaderText(*m_answerPane, text, m_pictureFolder);
    AnswerShown();
    m_commands->Invalidate();
}

void CMainFrame::SetStepCaption(const std::string& text) {
    m_questionBand->StepButton()->setText(QString::fromStdString(text));
    m_commands->Invalidate();
}

void CMainFrame::SetStatusText(const std::string& text) {
    m_questionBand->StatusText()->setText(QString::fromStdString(text));
    m_commands->Invalidate();
}

void CMainFrame::SetTitle(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

void CMainFrame::ShowMessage(const std::string& text) {
    m_messages.Show(this, text, MessageIcon::Warning);
}

void CMainFrame::SetBarRange(std::uint16_t upper) {
    m_timerBand->Progress()->SetUpper(upper);
}

void CMainFrame::SetBarColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    m_timerBand->Progress()->SetFillColour(QColor(red, green, blue));
}

void CMainFrame::SetBarPosition(int position) {
    m_timerBand->Progress()->SetPosition(position);
}

void CMainFrame::DrawTimerText(const std::string& text) {
    m_timerBand->Progress()->DrawText(QString::fromStdString(text));
}

void CMainFrame::DrawTimerTexts(const std::vector<std::string>& texts) {
    QStringList choices;
    for (const std::string& text : texts) {
        choices << ToQString(text);
    }
    m_timerBand->Progress()->DrawTexts(choices);
}

void CMainFrame::SetButtonCaptions(const std::vector<std::string>& texts) {
    QPushButton* button = m_timerBand->Button();
    // The style's own margins around the text, as a button of that caption would want.
    const int margins =
        button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text());
    for (const std::string& text : texts) {
        const QString caption = ToQString(text);
        if (button->fontMetrics().horizontalAdvance(caption) + margins <= button->width() ||
            &text == &texts.back()) {
            button->setText(caption);
            button->setToolTip(ToQString(texts.front()));
            return;
        }
    }
}

void CMainFrame::SetButtonCaption(const std::string& text) {
    m_timerBand->Button()->setText(QString::fromStdString(text));
    m_timerBand->Button()->setToolTip(QString());
}

void CMainFrame::StartTick() {
    m_tick->start();
    m_commands->Invalidate();
}

void CMainFrame::StopTick() {
    m_tick->stop();
    m_commands->Invalidate();
}

void CMainFrame::PlaySoundFile(const std::filesystem::path& path) {
    m_sounds.Play(path);
}

void CMainFrame::ShowPhase(const PhasePlan& plan, const PhaseState& state) {
    if (m_playersScreen) {
        m_playersScreen->ShowPhase(plan, state);
    }
}

void CMainFrame::EndPhases(bool manual) {
    if (m_playersScreen) {
        m_playersScreen->EndPhases(manual);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing asks nothing; a running count ends with the window, without a stop, so no
    // sound and no answer follow.
    m_tick->stop();
    m_lockKeys->stop();
    RememberNavigation();
    // The players' screen closes with the reader's window; whether it was open is kept for
    // the next run.
    if (m_playersScreen && m_playersScreen->isVisible()) {
        RememberPlayersScreen(true);
        const QSignalBlocker quiet(m_playersScreen.get());
        m_playersScreen->close();
    }
    event->accept();
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        if (m_statusBar != nullptr) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            if (!tip.isEmpty()) {
                m_statusBar->SetMessage(tip);
            } else if (QApplication::activePopupWidget() != nullptr) {
                // A popup title, a separator or an item without a prompt.
                m_statusBar->SetMessage(QString());
            } else {
                m_statusBar->ShowIdleMessage();
            }
        }
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace halvestine
