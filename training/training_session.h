// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/answer_check.h"
#include "training/results.h"
#include "training/training_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvestine {

class TrainingStore;

// What changed in a training, for the windows that show it.
struct TrainingChange {
    enum class Kind { Teams, Mark, Answer, Removed, Position, Finished };
    Kind kind = Kind::Teams;
    int team = -1;     // for Mark and Answer; -1 otherwise
    int question = -1; // for Mark, Answer and Removed; -1 otherwise
};

// The training being played: its teams, marks, typed answers and position, with the score
// kept current. With a store every change is written to it as it is made.
class TrainingSession {
public:
    static constexpr int kMaxTeams = 500;

    // A new training of a package: one team «Команда», no marks, at the introduction.
    static TrainingRecord NewRecord(std::string packageHash, std::string packagePath,
                                    std::string packageTitle, int questionCount,
                                    std::int64_t startedAt);

    // `tours` as ToursOf gives it. A record not yet kept (id 0) is created in the store; a
    // record whose tables do not fit its question count is made to fit. `store` may be null
    // and must outlive the session.
    TrainingSession(TrainingRecord record, std::vector<int> tours, TrainingStore* store = nullptr);

    const TrainingRecord& Record() const;
    const TrainingResults& Results() const;
    int TeamCount() const;
    int QuestionCount() const;
    const std::string& TeamName(int team) const;

    // Teams. A name is trimmed; an empty one becomes «Команда N». AddTeam returns the new
    // team's index, or -1 at kMaxTeams; the last team cannot be removed.
    int AddTeam(const std::string& name = {});
    void RenameTeam(int team, const std::string& name);
    bool RemoveTeam(int team);
    void MoveTeam(int from, int to); // `to` is the team's index afterwards

    // Marks, also of questions already passed. Indices outside the training are ignored.
    Mark GetMark(int team, int question) const;
    void SetMark(int team, int question, Mark mark);
    // The mark after one more press of the team's key: none → «взят» → «не взят» → none
    // («спорный» goes to none too). Returns the new mark.
    Mark CycleMark(int team, int question);
    bool IsRemoved(int question) const; // «снят» for everyone
    void SetRemoved(int question, bool removed);

    // The teams' typed answers (UTF-8).
    const std::string& Answer(int team, int question) const;
    void SetAnswer(int team, int question, const std::string& answer);

    // The proposal for each team on the reveal: none for a team that typed nothing. Teams
    // with the same normalised answer get the same proposal.
    std::vector<std::optional<Proposal>> Proposals(int question, const AnswerKey& key) const;
    // The teams (in screen order, `team` among them) whose answer normalises as `team`'s; only
    // `team` when it typed nothing.
    std::vector<int> SameAnswerTeams(int team, int question) const;
    // The reader's decision on one team's answer: the mark goes to every team of
    // SameAnswerTeams.
    void Decide(int team, int question, Mark mark);
    // The mark a proposal stands for when the reader confirms it: «похоже» is «спорный».
    static Mark MarkOf(Proposal proposal);

    // Where the reader stands: the question shown (-1 at the introduction) and whether its
    // answer is shown.
    int Position() const;
    bool AnswerShown() const;
    void SetPosition(int position, bool answerShown);
    bool Finished() const;
    void SetFinished(bool finished);

    // Questions played so far: those passed, the one shown once its answer is, and any with a
    // mark; «снят» ones left out.
    int PlayedCount() const;
    // The score for the status bar: «Взято 12 из 20» for one team, the leader and its score
    // for several.
    std::string ScoreText() const;

    // Told after every change; returns an id for RemoveListener.
    using Listener = std::function<void(const TrainingChange&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    bool IsTeam(int team) const;
    bool IsQuestion(int question) const;
    void Notify(const TrainingChange& change);
    // The normalised answers of every team to one question, kept for the question last asked
    // about: a reveal confirms team after team, each asking for the teams that wrote alike.
    const std::vector<std::string>& Normalized(int question) const;

    TrainingRecord m_record;
    TrainingResults m_results;
    TrainingStore* m_store = nullptr;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
    mutable int m_normalizedQuestion = -1; // -1: nothing kept
    mutable std::vector<std::string> m_normalized;
};

} // namespace halvestine
