// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/brain_ring.h"
#include "training/training_record.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace halvestine {

// A match counted into a training's record of two teams: the team that takes a question is
// «взят» on it and on every question of the pot it takes with it, the other «не взят»; a
// question nobody takes is «не взят» for both. The score of each team is then its number of
// questions taken, as of any training.
class RingRecord : public RingScoreSink {
public:
    // Told after every change, so that the training's store keeps it at once.
    using Changed = std::function<void(const TrainingRecord& record, int question)>;

    RingRecord(std::array<std::string, 2> teams, int questionCount);
    // Goes on with a kept record of a match.
    explicit RingRecord(TrainingRecord record);

    void SetChanged(Changed changed) { m_changed = std::move(changed); }
    const TrainingRecord& Record() const { return m_record; }
    void SetPosition(int position);

    // The score and the pot a match kept in this record goes on from.
    std::array<int, 2> Scores() const;
    std::vector<int> Pot() const;

    void OnTaken(RingTeam team, int question, const std::vector<int>& pot) override;
    void OnNotTaken(int question) override;
    void OnMatchOver(RingTeam winner) override;

private:
    void SetMark(int team, int question, halvestine::Mark mark);
    void Tell(int question);

    TrainingRecord m_record;
    Changed m_changed;
};

} // namespace halvestine
