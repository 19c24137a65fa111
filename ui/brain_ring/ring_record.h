// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/brain_ring.h"
#include "training/training_session.h"

#include <array>
#include <vector>

namespace halvestine {

// A match counted into a training through its session, so that the training's store keeps
// every mark as it is made: the team that takes a question is «взят» on it and on every
// question of the pot it takes with it, the other «не взят»; a question nobody takes is «не
// взят» for both. The match is played by the training's first two teams (a second is added
// where there is one team), and each one's score is its number of questions taken.
class RingRecord : public RingScoreSink {
public:
    // `session` must outlive the record.
    explicit RingRecord(TrainingSession& session);

    const TrainingRecord& Record() const { return m_session.Record(); }
    TrainingSession& Session() { return m_session; }
    void SetPosition(int position);

    // The score and the pot a match kept in this training goes on from.
    std::array<int, 2> Scores() const;
    std::vector<int> Pot() const;

    void OnTaken(RingTeam team, int question, const std::vector<int>& pot) override;
    void OnNotTaken(int question) override;
    void OnMatchOver(RingTeam winner) override;

private:
    TrainingSession& m_session;
};

} // namespace halvestine
