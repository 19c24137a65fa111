// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_record.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace halvestine {
namespace {

constexpr int kTeams = 2;

// The one team a new training begins with, not yet renamed, marked or answering.
bool IsUntouchedDefaultTeam(const TrainingSession& training) {
    if (training.TeamCount() != 1 ||
        training.TeamName(0) != LoadString(ids::kIdsTrainingFirstTeam)) {
        return false;
    }
    for (int q = 0; q < training.QuestionCount(); ++q) {
        if (training.GetMark(0, q) != Mark::None || !training.Answer(0, q).empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

RingRecord::RingRecord(SessionOf session, MarkSetter setMark,
                       const std::array<std::string, 2>& newTeams)
    : m_session(std::move(session)), m_setMark(std::move(setMark)) {
    TrainingSession* training = m_session();
    if (training == nullptr) {
        return;
    }
    if (IsUntouchedDefaultTeam(*training)) {
        training->RenameTeam(0, newTeams[0]);
    }
    while (training->TeamCount() < kTeams) {
        training->AddTeam(newTeams[static_cast<std::size_t>(training->TeamCount())]);
    }
}

std::array<int, 2> RingRecord::Scores() const {
    std::array<int, 2> scores{};
    const TrainingSession* training = m_session();
    if (training == nullptr) {
        return scores;
    }
    for (int t = 0; t < kTeams; ++t) {
        for (int q = 0; q < training->QuestionCount(); ++q) {
            if (training->GetMark(t, q) == Mark::Taken && !training->IsRemoved(q)) {
                ++scores[static_cast<std::size_t>(t)];
            }
        }
    }
    return scores;
}

std::vector<int> RingRecord::Pot() const {
    // The questions nobody took since the last one taken: their points wait for the next.
    std::vector<int> pot;
    const TrainingSession* training = m_session();
    if (training == nullptr) {
        return pot;
    }
    for (int q = 0; q < training->QuestionCount(); ++q) {
        const Mark a = training->GetMark(0, q);
        const Mark b = training->GetMark(1, q);
        if (a == Mark::Taken || b == Mark::Taken) {
            pot.clear();
        } else if (a == Mark::NotTaken && b == Mark::NotTaken && !training->IsRemoved(q)) {
            pot.push_back(q);
        }
    }
    return pot;
}

void RingRecord::SetMark(int team, int question, Mark mark) {
    if (m_setMark) {
        m_setMark(team, question, mark);
    } else if (TrainingSession* training = m_session()) {
        training->SetMark(team, question, mark);
    }
}

void RingRecord::OnTaken(RingTeam team, int question, const std::vector<int>& pot) {
    const int t = Index(team);
    SetMark(t, question, Mark::Taken);
    SetMark(1 - t, question, Mark::NotTaken);
    for (const int carried : pot) {
        SetMark(t, carried, Mark::Taken);
    }
}

void RingRecord::OnNotTaken(int question) {
    SetMark(0, question, Mark::NotTaken);
    SetMark(1, question, Mark::NotTaken);
}

void RingRecord::OnMatchOver(RingTeam /*winner*/) {
    if (TrainingSession* training = m_session()) {
        training->SetFinished(true);
    }
}

} // namespace halvestine
