#include "ui/main_frame.h"

#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/answer_view.h"
#include "ui/app_commands.h"
#include "ui/artwork.h"
#include "ui/built_in_documents.h"
#include "ui/file_chooser.h"
#include "ui/frame_status_bar.h"
#include "ui/key_map.h"
#include "ui/lock_keys.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/question_bar.h"
#include "ui/question_view.h"
#include "ui/sound_player.h"
#include "ui/timer_bar.h"
#include "ui/timer_progress.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace halvestine {
namespace {

bool IsQuizCommand(int command) {
    switch (command) {
    case ids::kCmdNextQuestion:
    case ids::kCmdPreviousQuestion:
    case ids::kCmdAnswer:
    case ids::kCmdStep:
    case ids::kCmdFileOpen:
        return true;
    default:
        return false;
    }
}

bool IsTimerCommand(int command) {
    return command == ids::kCmdTimerToggle || command == ids::kCmdTimerStart ||
           command == ids::kCmdTimerStop;
}

// How often the lock-key indicators are read at most while the loop keeps waking up.
constexpr int kLockKeyRefreshMs = 200;

} // namespace

CMainFrame::CMainFrame(std::filesystem::path settingsFile, FileChooser& fileChooser,
                       SoundPlayer& soundPlayer, MessageBoxes& messageBoxes,
                       CommandTarget* applicationTarget)
    : sheet(std::move(settingsFile)), quiz(list, *this), timer(sheet.Settings(), *this, quiz),
      files(fileChooser), sounds(soundPlayer), messages(messageBoxes),
      application(applicationTarget) {
    if (application == nullptr) {
        auto own = std::make_unique<ApplicationCommands>();
        own->SetMainWindow(this);
        application = own.get();
        ownApplication = std::move(own);
    }
    tick = new QTimer(this);
    tick->setObjectName(QString::number(ids::kTimerQuestion));
    tick->setTimerType(Qt::PreciseTimer);
    tick->setInterval(ids::kTimerPeriodMs);
    connect(tick, &QTimer::timeout, this, [this] { timer.OnTimerTick(); });
    lockKeys = new QTimer(this);
    lockKeys->setInterval(kLockKeyRefreshMs);
    connect(lockKeys, &QTimer::timeout, this, [this] { RefreshLockKeys(); });
}

CMainFrame::~CMainFrame() {
    // The window goes first, with its timers; the members follow, the options sheet last.
    QObject::disconnect(idleConnection);
    tick->stop();
    lockKeys->stop();
    delete takeCentralWidget();
}

bool CMainFrame::Create() {
    if (created) {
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
    CreateActions();
    CreateMenu();
    if (!CreateClientArea() || !CreateToolbar() || !CreateBands() || !CreateStatusBar()) {
        return false;
    }
    // Wide enough for the three bands on one row, as far as the screen allows.
    const int bandsWidth = timerBand->sizeHint().width() + toolbar->sizeHint().width() +
                           questionBand->sizeHint().width() + 16;
    if (width() < bandsWidth) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            resize(std::min(bandsWidth, screen->availableGeometry().width()), height());
        }
    }
    // The bars are in place: the question pane gets its height, the answer pane the rest.
    if (QLayout* frameLayout = layout()) {
        frameLayout->activate();
    }
    splitter->setSizes({questionHeight, std::max(0, splitter->height() - splitter->handleWidth() -
                                                        questionHeight)});
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        idleConnection = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                 [this] { UpdateCommandStates(); });
    }
    lockKeys->start();
    UpdateCommandStates();
    created = true;
    return true;
}

bool CMainFrame::CreateClientArea() {
    // The client rectangle before any bar exists: the window less its menu bar.
    const int clientHeight = std::max(0, height() - menuBar()->sizeHint().height());
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(4);
    questionPane = new CQuestionView(splitter);
    answerPane = new CAnswerView(splitter);
    splitter->addWidget(questionPane);
    splitter->addWidget(answerPane);
    // The question pane keeps its height when the window grows; the answer pane takes the
    // difference.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({clientHeight / 2, clientHeight - clientHeight / 2});
    questionHeight = clientHeight / 2;
    for (CPaneView* pane :
         {static_cast<CPaneView*>(questionPane), static_cast<CPaneView*>(answerPane)}) {
        pane->SetCommandKeys([](const QKeyEvent& key) { return IsAcceleratorKey(key); });
        connect(pane, &CPaneView::Activated, this, [this](CPaneView* p) { SetActivePane(p); });
    }
    setCentralWidget(splitter);
    activePane = questionPane;
    ShowBuiltInDocuments();
    return true;
}

void CMainFrame::CreateActions() {
    for (int command : AllCommands()) {
        // The menu text as stored, with its "\t" key text; none for a command in no menu.
        const MenuItemEntry* item = FindMenuItem(ids::kMainFrame, command);
        auto* action = new QAction(item ? QString::fromUtf8(item->text) : QString(), this);
        action->setObjectName(QString::number(command));
        action->setStatusTip(ToQString(CommandPrompt(command)));
        action->setToolTip(ToQString(CommandTooltip(command)));
        action->setShortcuts(CommandKeys(command));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setAutoRepeat(true);
        const unsigned flags = item ? item->flags : kMenuNone;
        if (IsCommandChecked(command).has_value() || (flags & kMenuChecked)) {
            action->setCheckable(true);
            action->setChecked((flags & kMenuChecked) != 0);
        }
        action->setEnabled((flags & kMenuDisabled) == 0);
        connect(action, &QAction::triggered, this, [this, command, action] {
            RunCommand(command);
            // A check mark follows the command's state, not the click.
            if (action->isCheckable()) {
                action->setChecked(IsCommandChecked(command).value_or(action->isChecked()));
            }
        });
        addAction(action); // the keys work wherever the focus is in the window
        actions[command] = action;
    }
}

void CMainFrame::CreateMenu() {
    const MenuTable* menu = FindMenu(ids::kMainFrame);
    if (menu == nullptr) {
        return;
    }
    for (const MenuPopupEntry& popupEntry : menu->popups) {
        QMenu* popup = menuBar()->addMenu(QString::fromUtf8(popupEntry.text));
        for (const MenuItemEntry& item : popupEntry.items) {
            if (item.flags & kMenuSeparator) {
                popup->addSeparator();
            } else if (QAction* action = Action(item.command)) {
                popup->addAction(action);
            }
        }
        connect(popup, &QMenu::aboutToShow, this, [this] {
            UpdateCommandStates();
            frameStatusBar->SetMessage(QString());
        });
        connect(popup, &QMenu::aboutToHide, this, [this] { frameStatusBar->ShowIdleMessage(); });
        popups.push_back(popup);
    }
}

bool CMainFrame::CreateToolbar() {
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QString::number(ids::kMainFrame));
    toolbar->setMovable(true);
    toolbar->setFloatable(false);
    toolbar->setAllowedAreas(Qt::TopToolBarArea);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButtonEntry& button : MainToolbar()) {
        if (button.command == 0) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = Action(button.command);
        if (action == nullptr) {
            return false;
        }
        const QPixmap image = ToolbarImage(button.image);
        if (image.isNull()) {
            return false;
        }
        action->setIcon(QIcon(image));
        action->setIconVisibleInMenu(false); // the menu shows its texts only, as stored
        toolbar->addAction(action);
    }
    return true;
}

bool CMainFrame::CreateBands() {
    if (FindLayout(ids::kLayoutQuestionBand) == nullptr ||
        FindLayout(ids::kLayoutTimerBand) == nullptr) {
        return false;
    }
    questionBand = new CQuestionBar(this);
    questionBand->setObjectName(QString::number(ids::kLayoutQuestionBand));
    timerBand = new CTimerBar(this);
    timerBand->setObjectName(QString::number(ids::kLayoutTimerBand));
    if (StepButton() == nullptr || StatusText() == nullptr || TimerButton() == nullptr ||
        TimerProgress() == nullptr) {
        return false;
    }
    connect(StepButton(), &QPushButton::clicked, this, [this] { RunCommand(ids::kCmdStep); });
    connect(TimerButton(), &QPushButton::clicked, this,
            [this] { RunCommand(ids::kCmdTimerToggle); });
    // The band bar: timer band, toolbar, question band, left to right.
    addToolBar(Qt::TopToolBarArea, timerBand);
    addToolBar(Qt::TopToolBarArea, toolbar);
    addToolBar(Qt::TopToolBarArea, questionBand);
    return true;
}

bool CMainFrame::CreateStatusBar() {
    frameStatusBar = new CFrameStatusBar(this);
    setStatusBar(frameStatusBar);
    RefreshLockKeys();
    return true;
}

void CMainFrame::ShowBuiltInDocuments() {
    if (questionPane != nullptr) {
        ShowTextResource(*questionPane, ids::kTextUserGuide);
    }
    if (answerPane != nullptr) {
        ShowTextResource(*answerPane, ids::kTextReadme);
    }
}

CPaneView* CMainFrame::ActivePane() const {
    return activePane.data();
}

void CMainFrame::SetActivePane(CPaneView* pane) {
    activePane = pane;
}

QAction* CMainFrame::Action(int command) const {
    const auto it = actions.find(command);
    return it == actions.end() ? nullptr : it->second;
}

QMenu* CMainFrame::Popup(int index) const {
    return index >= 0 && index < static_cast<int>(popups.size()) ? popups[index] : nullptr;
}

QPushButton* CMainFrame::StepButton() const {
    return questionBand ? questionBand->StepButton() : nullptr;
}

QLabel* CMainFrame::StatusText() const {
    return questionBand ? questionBand->StatusText() : nullptr;
}

QPushButton* CMainFrame::TimerButton() const {
    return timerBand ? timerBand->Button() : nullptr;
}

CTimerProgress* CMainFrame::TimerProgress() const {
    return timerBand ? timerBand->Progress() : nullptr;
}

void CMainFrame::SetTickInterval(int milliseconds) {
    tick->setInterval(milliseconds);
}

CommandTarget* CMainFrame::FindHandler(int command) const {
    CommandTarget* route[] = {activePane.data(), const_cast<CMainFrame*>(this), application};
    for (CommandTarget* target : route) {
        if (target != nullptr && target->HandlesCommand(command)) {
            return target;
        }
    }
    return nullptr;
}

bool CMainFrame::IsCommandAvailable(int command) const {
    const CommandTarget* handler = FindHandler(command);
    return handler != nullptr && handler->IsCommandEnabled(command);
}

bool CMainFrame::RunCommand(int command) {
    CommandTarget* handler = FindHandler(command);
    if (handler == nullptr || !handler->IsCommandEnabled(command)) {
        return false;
    }
    handler->OnCommand(command);
    return true;
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [command, action] : actions) {
        const CommandTarget* handler = FindHandler(command);
        action->setEnabled(handler != nullptr && handler->IsCommandEnabled(command));
        if (handler != nullptr) {
            if (const std::optional<bool> checked = handler->IsCommandChecked(command)) {
                action->setChecked(*checked);
            }
        }
    }
    // Of the band controls only the push buttons follow rules.
    if (QPushButton* step = StepButton()) {
        step->setEnabled(IsCommandAvailable(ids::kCmdStep));
    }
    if (QPushButton* button = TimerButton()) {
        button->setEnabled(IsCommandAvailable(ids::kCmdTimerToggle));
    }
    if (!lockKeysRead.isValid() || lockKeysRead.elapsed() >= kLockKeyRefreshMs) {
        RefreshLockKeys();
    }
}

void CMainFrame::RefreshLockKeys() {
    lockKeysRead.start();
    if (frameStatusBar != nullptr) {
        frameStatusBar->SetLockKeys(ReadLockKeys());
    }
}

bool CMainFrame::HandlesCommand(int command) const {
    return IsQuizCommand(command) || IsTimerCommand(command) || command == ids::kCmdOptions ||
           command == ids::kCmdDocumentation || command == ids::kCmdViewToolbar ||
           command == ids::kCmdViewStatusBar || command == ids::kCmdWordWrap;
}

bool CMainFrame::IsCommandEnabled(int command) const {
    if (IsQuizCommand(command)) {
        return quiz.IsCommandEnabled(command);
    }
    if (IsTimerCommand(command) || command == ids::kCmdOptions) {
        return timer.IsCommandEnabled(command);
    }
    // Word wrap is always on and cannot be chosen.
    return command != ids::kCmdWordWrap;
}

std::optional<bool> CMainFrame::IsCommandChecked(int command) const {
    switch (command) {
    case ids::kCmdViewToolbar:
        return toolbar != nullptr && !toolbar->isHidden();
    case ids::kCmdViewStatusBar:
        return frameStatusBar != nullptr && !frameStatusBar->isHidden();
    case ids::kCmdWordWrap:
        return true;
    default:
        return std::nullopt;
    }
}

void CMainFrame::OnCommand(int command) {
    switch (command) {
    case ids::kCmdFileOpen:
        OpenPackage();
        break;
    case ids::kCmdNextQuestion:
        quiz.OnNextQuestion();
        break;
    case ids::kCmdPreviousQuestion:
        quiz.OnPreviousQuestion();
        break;
    case ids::kCmdAnswer:
        quiz.OnAnswer();
        break;
    case ids::kCmdStep:
        quiz.OnStep();
        break;
    case ids::kCmdTimerToggle:
    case ids::kCmdTimerStart:
    case ids::kCmdTimerStop:
        timer.OnCommand(command);
        break;
    case ids::kCmdOptions:
        sheet.DoModal(this, files, messages);
        break;
    case ids::kCmdDocumentation:
        ShowBuiltInDocuments();
        break;
    case ids::kCmdViewToolbar:
        toolbar->setVisible(toolbar->isHidden());
        break;
    case ids::kCmdViewStatusBar:
        frameStatusBar->setVisible(frameStatusBar->isHidden());
        break;
    default:
        break;
    }
}

void CMainFrame::OpenPackage() {
    try {
        quiz.OnOpenPackage();
    } catch (const PackageReadError& error) {
        // The package opened but could not be read: the quiz stays as it was.
        messages.Show(this, error.what(), MessageIcon::Stop);
    }
}

void CMainFrame::SetQuestionText(const std::string& text) {
    questionPane->setPlainText(QString::fromStdString(text));
}

void CMainFrame::SetAnswerText(const std::string& text) {
    answerPane->setPlainText(QString::fromStdString(text));
}

void CMainFrame::SetStepCaption(const std::string& text) {
    StepButton()->setText(QString::fromStdString(text));
}

void CMainFrame::SetStatusText(const std::string& text) {
    StatusText()->setText(QString::fromStdString(text));
}

void CMainFrame::SetTitle(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

std::optional<std::filesystem::path>
CMainFrame::ChoosePackageFile(const std::string& filter, const std::string& defaultExtension,
                              const std::filesystem::path& initialFile) {
    FileRequest request;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.initialFile = initialFile;
    request.mustExist = true;
    return files.ChooseFile(this, request);
}

void CMainFrame::SetBarRange(std::uint16_t upper) {
    TimerProgress()->SetUpper(upper);
}

void CMainFrame::SetBarColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TimerProgress()->SetFillColour(QColor(red, green, blue));
}

void CMainFrame::SetBarPosition(int position) {
    TimerProgress()->SetPosition(position);
}

void CMainFrame::DrawTimerText(const std::string& text) {
    TimerProgress()->DrawText(QString::fromStdString(text));
}

void CMainFrame::SetButtonCaption(const std::string& text) {
    TimerButton()->setText(QString::fromStdString(text));
}

void CMainFrame::StartTick() {
    tick->start();
}

void CMainFrame::StopTick() {
    tick->stop();
}

void CMainFrame::PlaySoundFile(const std::filesystem::path& path) {
    sounds.Play(path);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing asks nothing; a running count ends with the window, without a stop, so no
    // sound and no answer follow.
    tick->stop();
    lockKeys->stop();
    QObject::disconnect(idleConnection);
    event->accept();
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        if (frameStatusBar != nullptr) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            if (!tip.isEmpty()) {
                frameStatusBar->SetMessage(tip);
            } else if (QApplication::activePopupWidget() != nullptr) {
                // A popup title, a separator or an item without a prompt.
                frameStatusBar->SetMessage(QString());
            } else {
                frameStatusBar->ShowIdleMessage();
            }
        }
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace halvestine
