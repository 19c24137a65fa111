// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"
#include "training/training_record.h"

#include <string>
#include <vector>

namespace halvestine {

// The tour of each question of a package, numbered from 0 in the order the tours come;
// questions above the first tour belong to it. Empty for a package without tours.
std::vector<int> ToursOf(const CQuestionList& list);

// A team's place: first == last alone, first < last when teams share it («2–3»).
struct Place {
    int first = 1;
    int last = 1;
};

// The score of a training: per team the sum of each tour, the total and the place; per
// question how many teams took it. «Снят» questions count for nobody. Kept current mark by
// mark (MarkChanged) without going over the whole table.
class TrainingResults {
public:
    TrainingResults() = default;
    // `tours` as ToursOf gives it (empty: one tour-less run of questions).
    TrainingResults(const TrainingRecord& record, std::vector<int> tours);

    // Counts everything again: after teams were added, removed or moved.
    void Recount(const TrainingRecord& record);
    // One mark changed from `before` to `after` (the record already holds `after`).
    void MarkChanged(const TrainingRecord& record, int team, int question, Mark before, Mark after);
    // A question became «снят» or was given back (the record already says which).
    void RemovedChanged(const TrainingRecord& record, int question);

    int TeamCount() const;
    int QuestionCount() const;
    int TourCount() const;          // 0 without tours
    int TourOf(int question) const; // -1 without tours
    int Total(int team) const;
    int TourTotal(int team, int tour) const;
    Place PlaceOf(int team) const;
    std::string PlaceText(int team) const; // «1», «2–3» (an en dash)
    std::vector<int> Standings() const;    // teams, best first; equal totals in screen order
    int TakenCount(int question) const;    // 0 for a «снят» question
    double TakenShare(int question) const; // of the teams, 0 to 1; 0 without teams
    int MarkedCount(int question) const;   // teams with any mark on it
    // Questions that count (not «снят») at or below `last`, from 0.
    int CountedUpTo(int last) const;

private:
    void PlaceTeams() const;

    std::vector<int> m_tours;
    int m_tourCount = 0;
    std::vector<int> m_totals;                  // per team
    std::vector<std::vector<int>> m_tourTotals; // [team][tour]
    std::vector<int> m_taken;                   // per question, «снят» left out
    std::vector<int> m_marked;                  // per question
    std::vector<bool> m_removed;
    mutable bool m_placed = false;
    mutable std::vector<Place> m_places;
    mutable std::vector<int> m_standings;
};

} // namespace halvestine
