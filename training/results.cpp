// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/results.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace halvestine {
namespace {

// Keeps the score of a training as running sums: totals and tour totals per team, taken and marked
// counts per question. A full recount builds them from the record, and a change of one mark or one
// removed flag then adjusts only the sums it touches. Whatever alters a total also clears
// m_placed, and places and standings are rebuilt when next asked for. The record is not kept but
// passed to each update, so updates must follow the record's own changes.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// A disputed mark scores nothing until it becomes taken.
int Point(Mark mark) {
    return mark == Mark::Taken ? 1 : 0;
}

} // namespace

// List values -1, 0, 0, 2 become 0, 0, 0, 1: the first question joins the first tour, and the
// unused 1 leaves no gap.
std::vector<int> ToursOf(const CQuestionList& list) {
    const int count = list.GetCount();
    std::vector<int> tours(At(count), -1);
    // The package numbers its tour titles; a title that no question follows has no column.
    int last = -1;
    int number = -1;
    for (int q = 0; q < count; ++q) {
        const int tour = list.TourOf(q);
        // A negative value starts no tour, so such a question stays in the one before it.
        if (tour >= 0 && tour != last) {
            last = tour;
            ++number;
        }
        tours[At(q)] = number;
    }
    // This must come before the clamp below, which would turn a package without tours into one
    // with a single tour.
    if (number < 0) {
        return {};
    }
    for (int& tour : tours) {
        tour = std::max(tour, 0); // questions above the first tour play in it
    }
    return tours;
}

TrainingResults::TrainingResults(const TrainingRecord& record, std::vector<int> tours)
    : m_tours(std::move(tours)) {
    Recount(record);
}

// The order of steps matters: the tour table is checked and counted first because it sizes
// m_tourTotals, and the removed flags are copied before the marks are walked because they decide
// which marks score.
void TrainingResults::Recount(const TrainingRecord& record) {
    const int questions = record.questionCount;
    if (m_tours.size() != At(questions)) {
        m_tours.clear(); // a tour table of another package: none rather than a wrong one
    }
    m_tourCount = 0;
    // Tours run from 0, so the highest number plus one is the count: 0, 0, 1 gives 2, an empty
    // table 0.
    for (const int tour : m_tours) {
        m_tourCount = std::max(m_tourCount, tour + 1);
    }
    const std::size_t teams = record.teams.size();
    m_removed.assign(At(questions), false);
    for (int q = 0; q < questions && At(q) < record.removed.size(); ++q) {
        m_removed[At(q)] = record.removed[At(q)];
    }
    m_totals.assign(teams, 0);
    m_tourTotals.assign(teams, std::vector<int>(At(m_tourCount), 0));
    m_taken.assign(At(questions), 0);
    m_marked.assign(At(questions), 0);
    for (std::size_t t = 0; t < teams && t < record.marks.size(); ++t) {
        const std::vector<Mark>& marks = record.marks[t];
        for (int q = 0; q < questions && At(q) < marks.size(); ++q) {
            const Mark mark = marks[At(q)];
            // Counted before the removal test, so marks on a removed question still show as
            // marked.
            if (mark != Mark::None) {
                ++m_marked[At(q)];
            }
            if (mark != Mark::Taken || m_removed[At(q)]) {
                continue;
            }
            ++m_totals[t];
            ++m_taken[At(q)];
            if (m_tourCount > 0) {
                ++m_tourTotals[t][At(m_tours[At(q)])];
            }
        }
    }
    m_placed = false;
}

// Works from the difference alone. Taken to disputed leaves m_marked as it was and takes 1 from
// the total, the tour total and m_taken; none to disputed adds 1 to m_marked only. A wrong
// `before` would skew the sums until the next recount.
void TrainingResults::MarkChanged(const TrainingRecord& record, int team, int question, Mark before,
                                  Mark after) {
    if (team < 0 || At(team) >= m_totals.size() || question < 0 || At(question) >= m_taken.size()) {
        return;
    }
    // Sums sized for another number of teams cannot be adjusted. The recount already includes
    // `after`, so nothing may be added to it.
    if (m_totals.size() != record.teams.size()) {
        Recount(record);
        return;
    }
    m_marked[At(question)] += (after != Mark::None) - (before != Mark::None);
    const int delta = Point(after) - Point(before);
    // On a removed question only m_marked moves; RemovedChanged reads the marks from the record
    // when the question is given back. With no total changed, the places stay valid.
    if (delta == 0 || m_removed[At(question)]) {
        return;
    }
    m_totals[At(team)] += delta;
    m_taken[At(question)] += delta;
    if (m_tourCount > 0) {
        m_tourTotals[At(team)][At(m_tours[At(question)])] += delta;
    }
    m_placed = false;
}

void TrainingResults::RemovedChanged(const TrainingRecord& record, int question) {
    if (question < 0 || At(question) >= m_removed.size() ||
        m_totals.size() != record.teams.size()) {
        Recount(record);
        return;
    }
    const bool removed = At(question) < record.removed.size() && record.removed[At(question)];
    // A repeated call for a flag already applied stops here, or the points would be added or taken
    // twice.
    if (removed == m_removed[At(question)]) {
        return;
    }
    m_removed[At(question)] = removed;
    const int delta = removed ? -1 : 1;
    int taken = 0;
    for (std::size_t t = 0; t < m_totals.size() && t < record.marks.size(); ++t) {
        if (At(question) >= record.marks[t].size() ||
            record.marks[t][At(question)] != Mark::Taken) {
            continue;
        }
        ++taken;
        m_totals[t] += delta;
        if (m_tourCount > 0) {
            m_tourTotals[t][At(m_tours[At(question)])] += delta;
        }
    }
    // The count comes from the record because m_taken is 0 while a question is removed and cannot
    // tell how many teams took it.
    m_taken[At(question)] = removed ? 0 : taken;
    m_placed = false;
}

int TrainingResults::TeamCount() const {
    return static_cast<int>(m_totals.size());
}

int TrainingResults::QuestionCount() const {
    return static_cast<int>(m_taken.size());
}

int TrainingResults::TourCount() const {
    return m_tourCount;
}

int TrainingResults::TourOf(int question) const {
    if (m_tourCount == 0 || question < 0 || At(question) >= m_tours.size()) {
        return -1;
    }
    return m_tours[At(question)];
}

int TrainingResults::Total(int team) const {
    return team >= 0 && At(team) < m_totals.size() ? m_totals[At(team)] : 0;
}

int TrainingResults::TourTotal(int team, int tour) const {
    if (team < 0 || At(team) >= m_totals.size() || tour < 0 || tour >= m_tourCount) {
        return 0;
    }
    return m_tourTotals[At(team)][At(tour)];
}

void TrainingResults::PlaceTeams() const {
    if (m_placed) {
        return;
    }
    // Totals lie between 0 and the question count: a counting sort keeps a mark's update
    // linear in the teams and the questions, and keeps equal totals in screen order.
    const std::size_t teams = m_totals.size();
    // Bucket 0 holds the highest total. Counts go one slot further on, so the running sum makes
    // start[b] the number of teams ahead of bucket b. With three questions and totals 2, 3, 2,
    // start ends as 0, 1, 3, 3, 3.
    std::vector<int> start(m_taken.size() + 2, 0);
    for (const int total : m_totals) {
        ++start[m_taken.size() - At(std::clamp(total, 0, QuestionCount())) + 1];
    }
    for (std::size_t i = 1; i < start.size(); ++i) {
        start[i] += start[i - 1];
    }
    m_standings.assign(teams, 0);
    m_places.assign(teams, {});
    // A copy that advances as teams are put in; start must stay intact for the places below.
    std::vector<int> next(start.begin(), start.end() - 1);
    for (std::size_t t = 0; t < teams; ++t) {
        const std::size_t bucket = m_taken.size() - At(std::clamp(m_totals[t], 0, QuestionCount()));
        m_standings[At(next[bucket]++)] = static_cast<int>(t);
        // In the example teams 0 and 2 share bucket 1 and get places start[1] + 1 = 2 to start[2]
        // = 3, team 1 gets 1 to 1, and the standings are 1, 0, 2.
        m_places[t] = {start[bucket] + 1, start[bucket + 1]};
    }
    m_placed = true;
}

// A team out of range gets the default place, which PlaceText gives as 1.
Place TrainingResults::PlaceOf(int team) const {
    if (team < 0 || At(team) >= m_totals.size()) {
        return {};
    }
    PlaceTeams();
    return m_places[At(team)];
}

std::string TrainingResults::PlaceText(int team) const {
    const Place place = PlaceOf(team);
    std::string text = std::to_string(place.first);
    if (place.last > place.first) {
        text += "\u2013" + std::to_string(place.last);
    }
    return text;
}

std::vector<int> TrainingResults::Standings() const {
    PlaceTeams();
    return m_standings;
}

int TrainingResults::TakenCount(int question) const {
    return question >= 0 && At(question) < m_taken.size() ? m_taken[At(question)] : 0;
}

// The divisor is all teams, marked or not: 3 takers among 12 teams give 0.25.
double TrainingResults::TakenShare(int question) const {
    if (m_totals.empty()) {
        return 0.0;
    }
    return static_cast<double>(TakenCount(question)) / static_cast<double>(m_totals.size());
}

int TrainingResults::MarkedCount(int question) const {
    return question >= 0 && At(question) < m_marked.size() ? m_marked[At(question)] : 0;
}

// With question 1 removed, a `last` of 3 gives 3. A negative `last` gives 0, and one past the end
// counts the whole package.
int TrainingResults::CountedUpTo(int last) const {
    int counted = 0;
    for (int q = 0; q <= last && At(q) < m_removed.size(); ++q) {
        counted += m_removed[At(q)] ? 0 : 1;
    }
    return counted;
}

} // namespace halvestine
