// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_record.h"

namespace halvestine {
namespace {

constexpr int kTeams = 2;

} // namespace

RingRecord::RingRecord(TrainingSession& session) : m_session(session) {
    while (m_session.TeamCount() < kTeams) {
        m_session.AddTeam();
    }
}

void RingRecord::SetPosition(int position) {
    m_session.SetPosition(position, m_session.Position() == position && m_session.AnswerShown());
}

std::array<int, 2> RingRecord::Scores() const {
    std::array<int, 2> scores{};
    for (int t = 0; t < kTeams; ++t) {
        for (int q = 0; q < m_session.QuestionCount(); ++q) {
            if (m_session.GetMark(t, q) == Mark::Taken && !m_session.IsRemoved(q)) {
                ++scores[static_cast<std::size_t>(t)];
            }
        }
    }
    return scores;
}

std::vector<int> RingRecord::Pot() const {
    // The questions nobody took since the last one taken: their points wait for the next.
    std::vector<int> pot;
    for (int q = 0; q < m_session.QuestionCount(); ++q) {
        const Mark a = m_session.GetMark(0, q);
        const Mark b = m_session.GetMark(1, q);
        if (a == Mark::Taken || b == Mark::Taken) {
            pot.clear();
        } else if (a == Mark::NotTaken && b == Mark::NotTaken && !m_session.IsRemoved(q)) {
            pot.push_back(q);
        }
    }
    return pot;
}

void RingRecord::OnTaken(RingTeam team, int question, const std::vector<int>& pot) {
    const int t = Index(team);
    m_session.SetMark(t, question, Mark::Taken);
    m_session.SetMark(1 - t, question, Mark::NotTaken);
    for (const int carried : pot) {
        m_session.SetMark(t, carried, Mark::Taken);
    }
}

void RingRecord::OnNotTaken(int question) {
    m_session.SetMark(0, question, Mark::NotTaken);
    m_session.SetMark(1, question, Mark::NotTaken);
}

void RingRecord::OnMatchOver(RingTeam /*winner*/) {
    m_session.SetFinished(true);
}

} // namespace halvestine
