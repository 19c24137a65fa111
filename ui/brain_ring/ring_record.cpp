// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_record.h"

#include <algorithm>

namespace halvestine {
namespace {

constexpr int kTeams = 2;

} // namespace

RingRecord::RingRecord(std::array<std::string, 2> teams, int questionCount) {
    m_record.kind = GameKind::BrainRing;
    m_record.questionCount = std::max(0, questionCount);
    const auto count = static_cast<std::size_t>(m_record.questionCount);
    for (std::string& name : teams) {
        TrainingTeam team;
        team.name = std::move(name);
        m_record.teams.push_back(std::move(team));
        m_record.marks.emplace_back(count, Mark::None);
        m_record.answers.emplace_back(count);
    }
    m_record.removed.assign(count, false);
}

RingRecord::RingRecord(TrainingRecord record) : m_record(std::move(record)) {
    m_record.kind = GameKind::BrainRing;
    const auto count = static_cast<std::size_t>(std::max(0, m_record.questionCount));
    while (m_record.teams.size() < static_cast<std::size_t>(kTeams)) {
        m_record.teams.emplace_back();
    }
    m_record.marks.resize(m_record.teams.size());
    m_record.answers.resize(m_record.teams.size());
    for (auto& marks : m_record.marks) {
        marks.resize(count, Mark::None);
    }
    for (auto& answers : m_record.answers) {
        answers.resize(count);
    }
    m_record.removed.resize(count, false);
}

void RingRecord::SetPosition(int position) {
    m_record.position = position;
}

std::array<int, 2> RingRecord::Scores() const {
    std::array<int, 2> scores{};
    for (int t = 0; t < kTeams; ++t) {
        const auto& marks = m_record.marks[static_cast<std::size_t>(t)];
        scores[static_cast<std::size_t>(t)] =
            static_cast<int>(std::count(marks.begin(), marks.end(), Mark::Taken));
    }
    return scores;
}

std::vector<int> RingRecord::Pot() const {
    // The questions nobody took since the last one taken: their points wait for the next.
    std::vector<int> pot;
    for (int q = 0; q < m_record.questionCount; ++q) {
        const auto qi = static_cast<std::size_t>(q);
        const Mark a = m_record.marks[0][qi];
        const Mark b = m_record.marks[1][qi];
        if (a == Mark::Taken || b == Mark::Taken) {
            pot.clear();
        } else if (a == Mark::NotTaken && b == Mark::NotTaken) {
            pot.push_back(q);
        }
    }
    return pot;
}

void RingRecord::SetMark(int team, int question, halvestine::Mark mark) {
    if (question < 0 || question >= m_record.questionCount) {
        return;
    }
    m_record.marks[static_cast<std::size_t>(team)][static_cast<std::size_t>(question)] = mark;
}

void RingRecord::Tell(int question) {
    if (m_changed) {
        m_changed(m_record, question);
    }
}

void RingRecord::OnTaken(RingTeam team, int question, const std::vector<int>& pot) {
    const int t = Index(team);
    SetMark(t, question, Mark::Taken);
    SetMark(1 - t, question, Mark::NotTaken);
    for (const int carried : pot) {
        SetMark(t, carried, Mark::Taken);
    }
    Tell(question);
}

void RingRecord::OnNotTaken(int question) {
    SetMark(0, question, Mark::NotTaken);
    SetMark(1, question, Mark::NotTaken);
    Tell(question);
}

void RingRecord::OnMatchOver(RingTeam /*winner*/) {
    m_record.finished = true;
    Tell(-1);
}

} // namespace halvestine
