// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/brain_ring.h"
#include "training/training_session.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace halvestine {

// A match counted into a training, so that the training's store keeps every mark as it is
// made and the match is resumed, exported and listed as the training is: the team that takes a
// question is «взят» on it and on every question of the pot it takes with it, the other «не взят»;
// a question nobody takes is «не взят» for both. The match is played by the training's first two
// teams (a second is added where there is one team), and each one's score is its number of
// questions taken.
class RingRecord : public RingScoreSink {
public:
    // The training being played, which its owner may put in another session (when it is
    // first kept); nullptr once there is none.
    using SessionOf = std::function<TrainingSession*()>;
    // How a mark is given: through the training's owner, so that its windows follow; empty:
    // straight into the session.
    using MarkSetter = std::function<void(int team, int question, Mark mark)>;

    // A training of fewer than two teams gets `newTeams`: its lone team, when it is the
    // default one that nothing has been given yet, is named as the first.
    RingRecord(SessionOf session, MarkSetter setMark, const std::array<std::string, 2>& newTeams);

    // nullptr once the training is gone.
    const TrainingSession* Session() const { return m_session(); }

    // The score and the pot a match kept in this training goes on from.
    std::array<int, 2> Scores() const;
    std::vector<int> Pot() const;

    void OnTaken(RingTeam team, int question, const std::vector<int>& pot) override;
    void OnNotTaken(int question) override;
    void OnMatchOver(RingTeam winner) override;

private:
    void SetMark(int team, int question, Mark mark);

    SessionOf m_session;
    MarkSetter m_setMark;
};

} // namespace halvestine
