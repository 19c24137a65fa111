// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_controller.h"

#include "resources/resource_ids.h"
#include "resources/sounds.h"
#include "resources/string_table.h"
#include "ui/brain_ring/ring_record.h"
#include "ui/common/qt_text.h"
#include "ui/sound/sound_player.h"

#include "training/training_session.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <chrono>

namespace halvestine {
namespace {

// Often enough that each beep falls within a twentieth of a second of its second.
constexpr int kTickMs = 50;

// The prompt is the command's string; the caption is the word the reader knows.
QString Caption(int command) {
    switch (command) {
    case ids::kCmdRingStart:
        return TableString(ids::kIdsRingStartCaption);
    case ids::kCmdRingRight:
        return TableString(ids::kIdsRingRightCaption);
    case ids::kCmdRingWrong:
        return TableString(ids::kIdsRingWrongCaption);
    default:
        return QString();
    }
}

QPushButton* MakeButton(int command, QWidget* parent) {
    auto* button = new QPushButton(Caption(command), parent);
    button->setObjectName(QString::number(command));
    button->setFocusPolicy(Qt::NoFocus); // the Shift keys and Space belong to the match
    button->setToolTip(ToQString(CommandPrompt(command)));
    return button;
}

} // namespace

CRingController::CRingController(const QuizSettings& settings, SoundPlayer& sounds, QWidget* window,
                                 CRingInput::Clock clock)
    : QObject(window), m_settings(settings), m_sounds(sounds), m_clock(std::move(clock)),
      m_input(new CRingInput(this, m_clock)), m_tick(new QTimer(this)),
      m_band(new QToolBar(window)) {
    m_tick->setTimerType(Qt::PreciseTimer);
    m_tick->setInterval(kTickMs);
    connect(m_tick, &QTimer::timeout, this, &CRingController::Tick);
    connect(m_input, &CRingInput::Pressed, this, &CRingController::OnPressed);

    m_band->setObjectName(QStringLiteral("ringBand"));
    m_band->setMovable(true);
    m_band->setFloatable(false);
    m_band->setAllowedAreas(Qt::TopToolBarArea);
    m_band->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* panel = new QWidget(m_band);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_readerBoard = new CRingBoard(false, panel);
    m_readerBoard->setObjectName(QStringLiteral("ringBoard"));
    m_readerBoard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_readerBoard, 1);
    auto* buttons = new QVBoxLayout();
    m_startButton = MakeButton(ids::kCmdRingStart, panel);
    m_rightButton = MakeButton(ids::kCmdRingRight, panel);
    m_wrongButton = MakeButton(ids::kCmdRingWrong, panel);
    for (QPushButton* button : {m_startButton, m_rightButton, m_wrongButton}) {
        buttons->addWidget(button);
    }
    row->addLayout(buttons);
    m_band->addWidget(panel);
    m_band->hide();
}

CRingController::~CRingController() {
    m_input->SetListening(false);
    if (m_playersScreen) {
        m_playersScreen->removeEventFilter(this);
    }
}

void CRingController::SetClock(CRingInput::Clock clock) {
    m_clock = clock;
    m_input->SetClock(std::move(clock));
}

QPushButton* CRingController::CommandButton(int command) const {
    switch (command) {
    case ids::kCmdRingStart:
        return m_startButton;
    case ids::kCmdRingRight:
        return m_rightButton;
    case ids::kCmdRingWrong:
        return m_wrongButton;
    default:
        return nullptr;
    }
}

void CRingController::AttachPlayersScreen(QWidget* screen) {
    if (m_playersScreen) {
        m_playersScreen->removeEventFilter(this);
    }
    delete m_playersBoard;
    m_playersScreen = screen;
    if (screen == nullptr) {
        return;
    }
    m_playersBoard = new CRingBoard(true, screen);
    m_playersBoard->setObjectName(QStringLiteral("playersRing"));
    m_playersBoard->setVisible(IsOn());
    screen->installEventFilter(this);
    FitPlayersBoard();
    Refresh();
}

bool CRingController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_playersScreen && event->type() == QEvent::Resize) {
        FitPlayersBoard();
    }
    return QObject::eventFilter(watched, event);
}

void CRingController::FitPlayersBoard() {
    if (m_playersBoard && m_playersScreen) {
        m_playersBoard->setGeometry(m_playersScreen->rect());
        m_playersBoard->raise();
    }
}

QString CRingController::TeamName(RingTeam team) const {
    const std::string& name = team == RingTeam::A ? m_settings.RingTeamA : m_settings.RingTeamB;
    if (!QString::fromStdString(name).trimmed().isEmpty()) {
        return QString::fromStdString(name).trimmed();
    }
    return TableString(team == RingTeam::A ? ids::kIdsRingTeamA : ids::kIdsRingTeamB);
}

void CRingController::Begin(int questionCount) {
    TrainingRecord record =
        TrainingSession::NewRecord(std::string(), std::string(), std::string(), questionCount,
                                   std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    record.kind = GameKind::BrainRing;
    auto session = std::make_unique<TrainingSession>(std::move(record), std::vector<int>());
    TrainingSession* own = session.get();
    Begin([own] { return own; }, {});
    m_ownSession = std::move(session);
}

void CRingController::Begin(TrainingSession& session) {
    Begin([&session] { return &session; }, {});
}

void CRingController::Begin(RingRecord::SessionOf session, RingRecord::MarkSetter setMark) {
    m_record.reset();
    m_ownSession.reset();
    m_match = std::make_unique<BrainRingMatch>(MakeRingRules(m_settings));
    m_record = std::make_unique<RingRecord>(
        std::move(session), std::move(setMark),
        std::array<std::string, 2>{TeamName(RingTeam::A).toStdString(),
                                   TeamName(RingTeam::B).toStdString()});
    m_names = {TeamName(RingTeam::A), TeamName(RingTeam::B)};
    if (const TrainingSession* training = m_record->Session()) {
        m_names = {QString::fromStdString(training->TeamName(0)),
                   QString::fromStdString(training->TeamName(1))};
    }
    m_match->Resume(m_record->Scores(), m_record->Pot());
    m_match->SetSink(m_record.get());
    m_lastFalseStart.reset();
    m_timeUp = false;
    ApplySettings();
    m_input->SetListening(true);
    m_band->show();
    if (m_playersBoard) {
        FitPlayersBoard();
        m_playersBoard->show();
    }
    Refresh();
}

void CRingController::ApplySettings() {
    m_input->SetButtons(SettingsRingButton(m_settings, RingTeam::A),
                        SettingsRingButton(m_settings, RingTeam::B));
}

void CRingController::End() {
    m_tick->stop();
    m_input->SetListening(false);
    m_match.reset();
    m_record.reset();
    m_ownSession.reset();
    m_band->hide();
    if (m_playersBoard) {
        m_playersBoard->hide();
    }
    m_shownStage.reset();
    emit StateChanged();
}

void CRingController::Announce(int question) {
    if (!m_match || question < 0) {
        return;
    }
    const int before = m_match->State().question;
    Cue(m_match->Announce(question));
    if (m_match->State().question != before) {
        m_lastFalseStart.reset();
        m_timeUp = false;
    }
    // A training of the match's own follows the reader; another one's owner does that.
    if (m_ownSession) {
        m_ownSession->SetPosition(question, false);
    }
    Refresh();
}

void CRingController::Start() {
    if (m_match) {
        Cue(m_match->Start(m_clock()));
        Refresh();
    }
}

void CRingController::Verdict(bool right) {
    if (m_match) {
        Cue(m_match->Verdict(right, m_clock()));
        Refresh();
    }
}

bool CRingController::CanStart() const {
    return m_match && m_match->State().stage == RingStage::Announced;
}

bool CRingController::CanJudge() const {
    return m_match && m_match->State().stage == RingStage::Answering;
}

void CRingController::Tick() {
    if (!m_match) {
        return;
    }
    const RingCue cue = m_match->Tick(m_clock());
    Cue(cue);
    if (cue == RingCue::TimeUp) {
        m_timeUp = true;
    }
    Refresh();
}

void CRingController::OnPressed(RingTeam team, RingTime at) {
    if (!m_match) {
        return;
    }
    const RingCue cue = m_match->Press(team, at);
    if (cue == RingCue::None) {
        // A press while locked still tells how much later it came.
        if (m_match->State().lead) {
            Refresh();
        }
        return;
    }
    if (cue == RingCue::FalseStart) {
        m_lastFalseStart = team;
    }
    // The signal first: it is what the room hears; the boards paint on the next pass.
    Cue(cue);
    Refresh();
}

void CRingController::Cue(RingCue cue) {
    std::string_view signal;
    switch (cue) {
    case RingCue::Start:
        signal = kRingStartSignal;
        break;
    case RingCue::Press:
        signal = kRingPressSignal;
        break;
    case RingCue::FalseStart:
        signal = kRingFalseStartSignal;
        break;
    case RingCue::Beep:
        signal = kRingBeepSignal;
        break;
    case RingCue::TimeUp:
        signal = BuiltInSignal(3);
        break;
    case RingCue::Win:
        signal = BuiltInSignal(2);
        break;
    case RingCue::None:
        return;
    }
    m_sounds.Play(std::filesystem::path(std::string(signal)));
}

RingView CRingController::MakeView() const {
    RingView view;
    view.names = m_names;
    if (!m_match) {
        return view;
    }
    const RingState& state = m_match->State();
    const RingTime now = m_clock();
    view.scores = state.score;
    const RingTime left = m_match->Left(now);
    view.clock = QString::number((left + kRingSecond - 1) / kRingSecond);
    view.pressing = state.answering;
    view.winner = state.winner;
    view.falseStart = state.falseStart;
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        view.live[static_cast<std::size_t>(Index(team))] = m_match->IsLive(team);
    }
    const auto name = [this](RingTeam team) {
        return m_names[static_cast<std::size_t>(Index(team))].toStdString();
    };
    switch (state.stage) {
    case RingStage::Over:
        view.message =
            QString::fromStdString(FormatString(ids::kIdsRingWinner, name(*state.winner)));
        break;
    case RingStage::Answering:
        view.message =
            QString::fromStdString(FormatString(ids::kIdsRingAnswering, name(*state.answering)));
        break;
    case RingStage::Announced:
    case RingStage::Running:
        if (m_lastFalseStart && !state.secondChance) {
            view.message = QString::fromStdString(
                FormatString(ids::kIdsRingFalseStart, name(*m_lastFalseStart)));
        } else if (state.stage == RingStage::Announced) {
            view.message = TableString(ids::kIdsRingReading);
        } else {
            view.message =
                TableString(state.secondChance ? ids::kIdsRingOtherTurn : ids::kIdsRingRunning);
        }
        break;
    case RingStage::Waiting:
        if (!state.closed) {
            view.message = TableString(ids::kIdsRingWaiting);
        } else if (state.takenBy) {
            view.message =
                QString::fromStdString(FormatString(ids::kIdsRingTaken, name(*state.takenBy)));
        } else if (m_lastFalseStart && state.falseStart[0] && state.falseStart[1]) {
            view.message = QString::fromStdString(
                FormatString(ids::kIdsRingFalseStart, name(*m_lastFalseStart)));
        } else {
            view.message = TableString(m_timeUp ? ids::kIdsRingTimeUp : ids::kIdsRingNotTaken);
        }
        break;
    }
    QStringList details;
    if (state.lead) {
        details << QString::fromStdString(LeadText(*state.lead));
    }
    if (state.stake > 1 && state.stage != RingStage::Over) {
        details << QString::fromStdString(FormatString(ids::kIdsRingStake, state.stake));
    }
    view.detail = details.join(TableString(ids::kIdsPlayersHeadingSeparator));
    return view;
}

void CRingController::Refresh() {
    const bool running = m_match && m_match->State().stage == RingStage::Running;
    if (running != m_tick->isActive()) {
        if (running) {
            m_tick->start();
        } else {
            m_tick->stop();
        }
    }
    const RingView view = MakeView();
    // The clock ticks twenty times a second; the boards paint when what they show changes.
    if (!(view == m_readerBoard->View())) {
        m_readerBoard->Show(view);
    }
    if (m_playersBoard && !(view == m_playersBoard->View())) {
        m_playersBoard->Show(view);
    }
    const std::optional<RingStage> stage =
        m_match ? std::optional<RingStage>(m_match->State().stage) : std::nullopt;
    if (stage != m_shownStage) {
        m_shownStage = stage;
        emit StateChanged();
    }
}

} // namespace halvestine
