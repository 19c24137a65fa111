// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/training_session.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/training_store.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace halvestine {
namespace {

// Runs one training in memory and passes on what changes. A mutating call checks its indices,
// changes the record, writes to the store if there is one, brings the results up to date where the
// score depends on it, and tells the listeners last, so that a listener reads finished state.
// Teams, marks and answers are parallel rows sharing one team index, so adding, removing or moving
// a team has to touch all three alike. Normalised answers of one question are cached for the
// reveal, and the cache is dropped when that question's answers or the teams change.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Cuts spaces, tabs and line breaks from both ends and turns tabs and line breaks left inside into
// spaces: " A\tB " becomes "A B". Text of nothing but such characters gives an empty string, which
// the callers take as no name.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // Both positions are inclusive, hence the + 1: in " ab " the first is 1 and the last 2, which
    // gives a length of 2.
    std::string name(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
    // A name is one line wherever it shows: in the table, the status bar, an export.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return name;
}

// Every table of the record as long as its question count, one row a team.
void Fit(TrainingRecord& record) {
    // Must come before At(): a negative count cast to size_t would ask resize for an enormous
    // table.
    record.questionCount = std::max(record.questionCount, 0);
    const std::size_t questions = At(record.questionCount);
    const std::size_t teams = record.teams.size();
    record.removed.resize(questions, false);
    record.marks.resize(teams);
    record.answers.resize(teams);
    for (std::size_t t = 0; t < teams; ++t) {
        // resize() keeps the cells that fit, cuts a longer row and fills a shorter one with None.
        record.marks[t].resize(questions, Mark::None);
        record.answers[t].resize(questions);
    }
    // -1 is the introduction and questionCount itself a place after the last question;
    // SetPosition() keeps to the same range.
    record.position = std::clamp(record.position, -1, record.questionCount);
}

// The getters return references, so their answer to a bad index has to be an object that outlives
// the call.
const std::string kNoText;

} // namespace

// The record leaves with id 0, which tells the constructor to create it in the store. Nothing is
// written here.
TrainingRecord TrainingSession::NewRecord(std::string packageHash, std::string packagePath,
                                          std::string packageTitle, int questionCount,
                                          std::int64_t startedAt) {
    TrainingRecord record;
    record.packageHash = std::move(packageHash);
    record.packagePath = std::move(packagePath);
    record.packageTitle = std::move(packageTitle);
    record.startedAt = startedAt;
    record.updatedAt = startedAt;
    record.questionCount = questionCount;
    record.teams.push_back({0, std::string(LoadString(ids::kIdsTrainingFirstTeam))});
    Fit(record);
    return record;
}

// Fits the record first, so that the store gets tables of the right size, then swaps it for the
// one Create() returns: that one carries the ids of the training and its teams, which later store
// calls need. Results are counted last, from the final record.
TrainingSession::TrainingSession(TrainingRecord record, std::vector<int> tours,
                                 TrainingStore* store)
    : m_record(std::move(record)), m_store(store) {
    Fit(m_record);
    if (m_store != nullptr && m_record.id == 0) {
        m_record = m_store->Create(std::move(m_record));
        Fit(m_record);
    }
    m_results = TrainingResults(m_record, std::move(tours));
}

const TrainingRecord& TrainingSession::Record() const {
    return m_record;
}

const TrainingResults& TrainingSession::Results() const {
    return m_results;
}

int TrainingSession::TeamCount() const {
    return static_cast<int>(m_record.teams.size());
}

int TrainingSession::QuestionCount() const {
    return m_record.questionCount;
}

// The reference points into the record, so it holds only until the teams or their names change.
const std::string& TrainingSession::TeamName(int team) const {
    return IsTeam(team) ? m_record.teams[At(team)].name : kNoText;
}

// The sign is tested before the cast in At(), which would turn -1 into a huge index.
bool TrainingSession::IsTeam(int team) const {
    return team >= 0 && At(team) < m_record.teams.size();
}

bool TrainingSession::IsQuestion(int question) const {
    return question >= 0 && question < m_record.questionCount;
}

// Trims the name, finds a free numbered one if nothing is left, gets the team's id from the store,
// then adds one row to each of the three tables. Without a store the id stays 0.
int TrainingSession::AddTeam(const std::string& name) {
    if (TeamCount() >= kMaxTeams) {
        return -1;
    }
    std::string kept = Trimmed(name);
    // A team added without a name is numbered after the others, under a name no team has.
    for (int number = TeamCount() + 1; kept.empty(); ++number) {
        // With three teams the first try is number 4; if a team already bears that name, kept is
        // emptied again and the loop goes on to 5.
        kept = FormatString(ids::kIdsTrainingTeamNumber, number);
        for (const TrainingTeam& other : m_record.teams) {
            if (other.name == kept) {
                kept.clear();
                break;
            }
        }
    }
    TrainingTeam team{0, std::move(kept)};
    if (m_store != nullptr) {
        team.id = m_store->AddTeam(m_record.id, team.name);
    }
    m_record.teams.push_back(std::move(team));
    // The new rows are as long as the question count, which GetMark() and Answer() rely on when
    // they index after checking only the question.
    m_record.marks.emplace_back(At(m_record.questionCount), Mark::None);
    m_record.answers.emplace_back(At(m_record.questionCount));
    m_results.Recount(m_record);
    Notify({TrainingChange::Kind::Teams});
    return TeamCount() - 1;
}

// Unlike in AddTeam(), a name that trims to nothing is ignored and the old one stays. An unchanged
// name is neither stored nor announced.
void TrainingSession::RenameTeam(int team, const std::string& name) {
    std::string kept = Trimmed(name);
    if (!IsTeam(team) || kept.empty() || kept == m_record.teams[At(team)].name) {
        return;
    }
    m_record.teams[At(team)].name = std::move(kept);
    if (m_store != nullptr) {
        m_store->RenameTeam(m_record.teams[At(team)].id, m_record.teams[At(team)].name);
    }
    Notify({TrainingChange::Kind::Teams, team});
}

bool TrainingSession::RemoveTeam(int team) {
    if (!IsTeam(team) || TeamCount() <= 1) {
        return false;
    }
    // The store goes first because the id is read from the row that is erased below.
    if (m_store != nullptr) {
        m_store->RemoveTeam(m_record.teams[At(team)].id);
    }
    m_record.teams.erase(m_record.teams.begin() + team);
    m_record.marks.erase(m_record.marks.begin() + team);
    m_record.answers.erase(m_record.answers.begin() + team);
    m_results.Recount(m_record);
    Notify({TrainingChange::Kind::Teams});
    return true;
}

// Shifts the teams between the two places by one. With A B C D, moving 0 to 2 gives B C A D, and
// moving 2 to 0 gives C A B D.
void TrainingSession::MoveTeam(int from, int to) {
    if (!IsTeam(from) || !IsTeam(to) || from == to) {
        return;
    }
    const auto move = [from, to](auto& rows) {
        if (from < to) {
            std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
        } else {
            std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
        }
    };
    // The same rotation for all three tables keeps each team's marks and answers at its own index.
    move(m_record.teams);
    move(m_record.marks);
    move(m_record.answers);
    if (m_store != nullptr) {
        std::vector<std::int64_t> order;
        order.reserve(m_record.teams.size());
        for (const TrainingTeam& kept : m_record.teams) {
            order.push_back(kept.id);
        }
        // The store takes the whole order, not the move: it ignores a list that isn't exactly the
        // training's teams.
        m_store->ReorderTeams(m_record.id, order);
    }
    m_results.Recount(m_record);
    Notify({TrainingChange::Kind::Teams});
}

Mark TrainingSession::GetMark(int team, int question) const {
    return IsTeam(team) && IsQuestion(question) ? m_record.marks[At(team)][At(question)]
                                                : Mark::None;
}

void TrainingSession::SetMark(int team, int question, Mark mark) {
    if (!IsTeam(team) || !IsQuestion(question)) {
        return;
    }
    Mark& kept = m_record.marks[At(team)][At(question)];
    // A copy, since kept is a reference that is about to be overwritten and MarkChanged() needs
    // both the old and the new mark.
    const Mark before = kept;
    if (before == mark) {
        return;
    }
    kept = mark;
    if (m_store != nullptr) {
        m_store->SetMark(m_record.teams[At(team)].id, question, mark);
    }
    m_results.MarkChanged(m_record, team, question, before, mark);
    Notify({TrainingChange::Kind::Mark, team, question});
}

// Goes through GetMark() and SetMark(), so a bad index changes nothing: it reads as None, the set
// is ignored, and None comes back.
Mark TrainingSession::CycleMark(int team, int question) {
    Mark next = Mark::None;
    switch (GetMark(team, question)) {
    case Mark::None:
        next = Mark::Taken;
        break;
    case Mark::Taken:
        next = Mark::NotTaken;
        break;
    case Mark::NotTaken:
    case Mark::Disputed:
        next = Mark::None;
        break;
    }
    SetMark(team, question, next);
    return GetMark(team, question);
}

bool TrainingSession::IsRemoved(int question) const {
    return IsQuestion(question) && m_record.removed[At(question)];
}

// The marks given to the question stay in the record, so restoring the question brings them back
// into the count.
void TrainingSession::SetRemoved(int question, bool removed) {
    if (!IsQuestion(question) || IsRemoved(question) == removed) {
        return;
    }
    m_record.removed[At(question)] = removed;
    if (m_store != nullptr) {
        m_store->SetRemoved(m_record.id, question, removed);
    }
    m_results.RemovedChanged(m_record, question);
    Notify({TrainingChange::Kind::Removed, -1, question});
}

const std::string& TrainingSession::Answer(int team, int question) const {
    return IsTeam(team) && IsQuestion(question) ? m_record.answers[At(team)][At(question)]
                                                : kNoText;
}

void TrainingSession::SetAnswer(int team, int question, const std::string& answer) {
    if (!IsTeam(team) || !IsQuestion(question) ||
        m_record.answers[At(team)][At(question)] == answer) {
        return;
    }
    m_record.answers[At(team)][At(question)] = answer;
    // Only the cached question can go stale: with question 7 cached, typing an answer to question
    // 8 leaves the cache usable.
    if (question == m_normalizedQuestion) {
        m_normalizedQuestion = -1;
    }
    if (m_store != nullptr) {
        m_store->SetAnswer(m_record.teams[At(team)].id, question, answer);
    }
    Notify({TrainingChange::Kind::Answer, team, question});
}

// The question must be a valid index, which both callers check first. The reference is good until
// the cache is next rebuilt. The size test also catches a cache built for another number of teams.
const std::vector<std::string>& TrainingSession::Normalized(int question) const {
    if (m_normalizedQuestion != question || m_normalized.size() != m_record.teams.size()) {
        m_normalized.clear();
        for (std::size_t t = 0; t < m_record.teams.size(); ++t) {
            m_normalized.push_back(NormalizeAnswer(m_record.answers[t][At(question)]));
        }
        m_normalizedQuestion = question;
    }
    return m_normalized;
}

// The result has one entry per team, in team order, also for a bad question, when all of them are
// empty.
std::vector<std::optional<Proposal>> TrainingSession::Proposals(int question,
                                                                const AnswerKey& key) const {
    std::vector<std::optional<Proposal>> proposals(m_record.teams.size());
    if (!IsQuestion(question)) {
        return proposals;
    }
    // One comparison per distinct answer: teams that wrote the same get the same proposal.
    const std::vector<std::string>& normalized = Normalized(question);
    // The keys are views into the cached strings, which stay put because nothing in this loop
    // rebuilds the cache.
    std::unordered_map<std::string_view, Proposal> seen;
    for (std::size_t t = 0; t < m_record.teams.size(); ++t) {
        const std::string& normal = normalized[t];
        if (normal.empty()) {
            continue;
        }
        const auto known = seen.find(normal);
        if (known != seen.end()) {
            proposals[t] = known->second;
            continue;
        }
        // The typed text is compared, not the normalised one, which serves only to find equal
        // answers. If teams 0 and 2 wrote alike, team 0 is compared and team 2 takes its result
        // from seen.
        const Proposal proposal = ProposeMark(key, m_record.answers[t][At(question)]);
        proposals[t] = proposal;
        seen.emplace(normal, proposal);
    }
    return proposals;
}

std::vector<int> TrainingSession::SameAnswerTeams(int team, int question) const {
    if (!IsTeam(team) || !IsQuestion(question)) {
        return {};
    }
    const std::vector<std::string>& normalized = Normalized(question);
    const std::string& normal = normalized[At(team)];
    // Empty answers are not grouped: otherwise marking one silent team would mark all the silent
    // ones.
    if (normal.empty()) {
        return {team};
    }
    std::vector<int> teams;
    for (std::size_t t = 0; t < normalized.size(); ++t) {
        if (normalized[t] == normal) {
            teams.push_back(static_cast<int>(t));
        }
    }
    return teams;
}

// The list of teams is worked out before the first mark is set. Each team whose mark really
// changes is stored and announced on its own.
void TrainingSession::Decide(int team, int question, Mark mark) {
    for (const int same : SameAnswerTeams(team, question)) {
        SetMark(same, question, mark);
    }
}

Mark TrainingSession::MarkOf(Proposal proposal) {
    switch (proposal) {
    case Proposal::Taken:
        return Mark::Taken;
    case Proposal::Similar:
        return Mark::Disputed;
    case Proposal::NotTaken:
        break;
    }
    return Mark::NotTaken;
}

int TrainingSession::Position() const {
    return m_record.position;
}

bool TrainingSession::AnswerShown() const {
    return m_record.answerShown;
}

// Clamps the position first and judges the answer flag by the result: of 40 questions, a request
// for 40 with the answer shown becomes 40 with it hidden, as no question stands there.
void TrainingSession::SetPosition(int position, bool answerShown) {
    position = std::clamp(position, -1, m_record.questionCount);
    answerShown = answerShown && IsQuestion(position);
    if (position == m_record.position && answerShown == m_record.answerShown) {
        return;
    }
    m_record.position = position;
    m_record.answerShown = answerShown;
    if (m_store != nullptr) {
        m_store->SetPosition(m_record.id, position, answerShown);
    }
    Notify({TrainingChange::Kind::Position});
}

bool TrainingSession::Finished() const {
    return m_record.finished;
}

void TrainingSession::SetFinished(bool finished) {
    if (finished == m_record.finished) {
        return;
    }
    m_record.finished = finished;
    if (m_store != nullptr) {
        m_store->SetFinished(m_record.id, finished);
    }
    Notify({TrainingChange::Kind::Finished});
}

// With 10 questions, position 5 and the answer hidden, last is 4: CountedUpTo() covers questions 0
// to 4, and from 5 on each unremoved question with a mark adds one. At the introduction last is
// -2, so the loop's start is raised to 0.
int TrainingSession::PlayedCount() const {
    // Passed questions, the shown one once its answer is, and beyond them any with a mark
    // (the reader went back, or marks were entered from cards ahead of the reading).
    int last = m_record.answerShown ? m_record.position : m_record.position - 1;
    last = std::min(last, m_record.questionCount - 1);
    int played = m_results.CountedUpTo(last);
    for (int q = std::max(last + 1, 0); q < m_record.questionCount; ++q) {
        if (!m_record.removed[At(q)] && m_results.MarkedCount(q) > 0) {
            ++played;
        }
    }
    return played;
}

// The wording depends on how many teams share the leader's place. A place running from 1 to 3
// among five teams names the leader and 2 others; from 1 to 5 it is the whole field, and no name
// is shown.
std::string TrainingSession::ScoreText() const {
    const int played = PlayedCount();
    if (TeamCount() == 1) {
        return FormatString(ids::kIdsTrainingScoreOne, m_results.Total(0), played);
    }
    const std::vector<int> standings = m_results.Standings();
    if (standings.empty()) {
        return {};
    }
    const int leader = standings.front();
    const Place place = m_results.PlaceOf(leader);
    const std::string& name = m_record.teams[At(leader)].name;
    if (place.last == place.first) {
        return FormatString(ids::kIdsTrainingScoreLeader, name, m_results.Total(leader), played);
    }
    // Nobody leads when every team shares the first place: at the start of an evening above all.
    if (place.last - place.first + 1 == TeamCount()) {
        return FormatString(ids::kIdsTrainingScoreAllLevel, m_results.Total(leader), played);
    }
    return FormatString(ids::kIdsTrainingScoreLeaders, name, place.last - place.first,
                        m_results.Total(leader), played);
}

// Ids count up and aren't handed out again after a removal, so an old id can't remove a newer
// listener.
int TrainingSession::AddListener(Listener listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void TrainingSession::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void TrainingSession::Notify(const TrainingChange& change) {
    if (change.kind == TrainingChange::Kind::Teams) {
        m_normalizedQuestion = -1; // the rows moved
    }
    // A listener may remove itself (a window closing): go over a copy.
    const auto listeners = m_listeners;
    // Because of the copy, a listener removed during this round may still be called once more, and
    // one added during it waits for the next change.
    for (const auto& [id, listener] : listeners) {
        if (listener) {
            listener(change);
        }
    }
}

} // namespace halvestine
