// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"
#include "timer/brain_ring.h"
#include "ui/brain_ring/ring_board.h"
#include "ui/brain_ring/ring_input.h"
#include "ui/brain_ring/ring_record.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QPushButton;
class QTimer;
class QToolBar;

namespace halvestine {

class SoundPlayer;
class TrainingSession;

// A брейн-ринг in the program's windows: the match, the teams' buttons, the signals, the
// reader's band ("ringBand", its board "ringBoard" and the buttons of «Время», «Верно» and
// «Неверно» named by their commands) and the board over the players' screen ("playersRing").
class CRingController : public QObject {
    Q_OBJECT
public:
    CRingController(const QuizSettings& settings, SoundPlayer& sounds, QWidget* window,
                    CRingInput::Clock clock = SteadyNow);
    ~CRingController() override;

    // The clock of the match and of its buttons' events; the steady clock unless a test sets
    // another.
    void SetClock(CRingInput::Clock clock);

    QToolBar* Band() const { return m_band; }
    QPushButton* CommandButton(int command) const;
    CRingBoard* ReaderBoard() const { return m_readerBoard; }
    CRingBoard* PlayersBoard() const { return m_playersBoard; }
    CRingInput& Input() { return *m_input; }
    // The players' screen gets a board over its whole window while a match is on.
    void AttachPlayersScreen(QWidget* screen);

    bool IsOn() const { return m_match != nullptr; }
    // A new match of the settings' two teams, over a package of `questionCount` questions,
    // kept in a training of its own (in memory).
    void Begin(int questionCount);
    // A match played into a training: its first two teams, going on from the score and the
    // pot its marks give. `session` must outlive the match.
    void Begin(TrainingSession& session);
    // A match played into a training its owner keeps: read through `session`, marked through
    // `setMark`.
    void Begin(RingRecord::SessionOf session, RingRecord::MarkSetter setMark);
    void End();
    // The buttons chosen in «Параметры» take effect at once; the rules of a match in play
    // stay as it began with.
    void ApplySettings();
    const BrainRingMatch* Match() const { return m_match.get(); }
    const RingRecord* Record() const { return m_record.get(); }

    // The reader shows question `question` (from 0).
    void Announce(int question);
    void Start();
    void Verdict(bool right);
    bool CanStart() const;
    bool CanJudge() const;
    // The clock: beeps and the end of the time. The controller's own timer calls it.
    void Tick();

signals:
    // What the commands depend on changed.
    void StateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPressed(RingTeam team, RingTime at);
    void Cue(RingCue cue);
    void Refresh();
    RingView MakeView() const;
    QString TeamName(RingTeam team) const;
    void FitPlayersBoard();

    const QuizSettings& m_settings;
    SoundPlayer& m_sounds;
    CRingInput::Clock m_clock;
    CRingInput* m_input;
    QTimer* m_tick;
    QToolBar* m_band;
    CRingBoard* m_readerBoard;
    QPushButton* m_startButton;
    QPushButton* m_rightButton;
    QPushButton* m_wrongButton;
    QPointer<QWidget> m_playersScreen;
    QPointer<CRingBoard> m_playersBoard;
    std::unique_ptr<BrainRingMatch> m_match;
    std::unique_ptr<TrainingSession> m_ownSession; // when the match has no training of its own
    std::unique_ptr<RingRecord> m_record;
    std::array<QString, 2> m_names;
    std::optional<RingTeam> m_lastFalseStart; // of the question being played
    bool m_timeUp = false;
    std::optional<RingStage> m_shownStage; // as the commands were last told
};

} // namespace halvestine
