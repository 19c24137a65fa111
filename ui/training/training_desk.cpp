// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/training_desk.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/export.h"
#include "training/results.h"
#include "training/training_session.h"
#include "training/training_store.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/common/qt_text.h"
#include "ui/training/package_hash.h"
#include "ui/training/results_window.h"
#include "ui/training/scoreboard.h"
#include "ui/training/team_answers.h"
#include "ui/training/training_questions.h"
#include "ui/training/training_text.h"
#include "ui/training/trainings_dialog.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

#include <unistd.h>

namespace halvestine {
namespace {

// A package's title is the first line of its introduction, when it is short enough to be one.
constexpr qsizetype kLongestTitle = 120;
// Alt+1 ... Alt+9.
constexpr int kKeyTeams = 9;

std::int64_t Now() {
    return QDateTime::currentSecsSinceEpoch();
}

// An unmarked team gets an empty text rather than a name for the absence of a mark.
QString MarkText(Mark mark) {
    return mark == Mark::None ? QString() : ToQString(MarkName(mark));
}

// Two of the proposals borrow the names of the marks they would become. CTeamAnswers adds a
// question mark and italics, which tell the proposal from the mark itself.
QString ProposalText(Proposal proposal) {
    switch (proposal) {
    case Proposal::Taken:
        return TableString(ids::kIdsMarkTaken);
    case Proposal::Similar:
        return TableString(ids::kIdsProposalSimilar);
    case Proposal::NotTaken:
        return TableString(ids::kIdsMarkNotTaken);
    }
    return {};
}

} // namespace

// The window, the question list and the services are held by reference or pointer and must outlive
// the desk. There is no session until PackageOpened, and no store until OpenStore.
CTrainingDesk::CTrainingDesk(QWidget& window, const CQuestionList& list, FileChooser& files,
                             MessageBoxes& messages, TrainingQuestions& questions)
    : QObject(&window), m_window(window), m_list(list), m_files(files), m_messages(messages),
      m_questions(&questions), m_hasher(new CPackageHasher(this)) {
}

CTrainingDesk::~CTrainingDesk() {
    // The session writes to the store: it goes first, and the results window lets it go.
    Replace(nullptr);
}

// This callback and the four set below are optional: each is tested before it is called.
void CTrainingDesk::SetGoTo(std::function<void(int, bool)> goTo) {
    m_goTo = std::move(goTo);
}

void CTrainingDesk::SetPackageOpener(std::function<bool(const std::filesystem::path&)> open) {
    m_open = std::move(open);
}

void CTrainingDesk::SetStatusMessage(std::function<void(const QString&)> show) {
    m_say = std::move(show);
}

void CTrainingDesk::SetCommandsChanged(std::function<void()> changed) {
    m_commandsChanged = std::move(changed);
}

void CTrainingDesk::SetKeyTeamsChanged(
    std::function<void(const std::vector<std::string>&)> changed) {
    m_keyTeamsChanged = std::move(changed);
}

// The store is opened once; a later call changes nothing, even with another path. The problem
// handler captures this desk. An opening message is shown as a warning and the store is kept all
// the same.
void CTrainingDesk::OpenStore(const std::filesystem::path& file) {
    if (m_store) {
        return;
    }
    m_store = std::make_unique<TrainingStore>(file);
    m_store->SetProblemHandler([this](const std::string& message) { StoreProblem(message); });
    if (!m_store->OpenMessage().empty()) {
        m_messages.Show(&m_window, m_store->OpenMessage(), MessageIcon::Warning);
    }
}

void CTrainingDesk::StoreProblem(const std::string& message) {
    // The store tells a problem once until it writes again; the box would interrupt every
    // mark otherwise.
    Say(ToQString(message));
    // The flag is not lowered again, so a desk shows one box in its life, and later problems
    // appear only in the status line.
    if (!m_storeProblemShown) {
        m_storeProblemShown = true;
        m_messages.Show(&m_window, message, MessageIcon::Warning);
    }
}

// Created at the first call; later calls return the same widget and ignore their parent. It is
// filled at once because a session may already be running.
QWidget* CTrainingDesk::AnswersWidget(QWidget* parent) {
    if (m_answers == nullptr) {
        m_answers = new CTeamAnswers(parent);
        connect(m_answers, &CTeamAnswers::AnswerEdited, this, &CTrainingDesk::AnswerEdited);
        ShowRows();
    }
    return m_answers;
}

QLabel* CTrainingDesk::ScoreLabel(QWidget* parent) {
    if (m_score == nullptr) {
        m_score = new QLabel(parent);
        m_score->setObjectName(QStringLiteral("trainingScore"));
        m_score->setTextFormat(Qt::PlainText);
        m_score->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_score->setToolTip(TableString(ids::kIdsScoreIndicator));
        // It stays hidden until ShowScore has a text to put in it.
        m_score->hide();
    }
    return m_score;
}

// The scoreboard belongs to one screen, so a new screen gets a new one. Whether it should be seen
// is kept in m_scoreboardWanted, which survives the change of screen, and a null screen just
// removes the scoreboard.
void CTrainingDesk::AttachPlayersScreen(QWidget* screen) {
    delete m_scoreboard;
    m_scoreboard = nullptr;
    m_playersScreen = screen;
    if (screen != nullptr) {
        m_scoreboard = new CScoreboard(screen);
        ShowScoreboard(m_scoreboardWanted);
    }
}

// Outer white space goes first, so blank lines at the top do not count as the first line.
// "Cup\r\nRound 1" gives "Cup". An empty first line or one of more than 120 characters gives way
// to the file's name.
std::string CTrainingDesk::PackageTitle(const std::filesystem::path& file) const {
    const QString introduction = ToQString(m_list.GetIntroduction()).trimmed();
    const QString first =
        introduction.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).simplified();
    if (!first.isEmpty() && first.size() <= kLongestTitle) {
        return first.toStdString();
    }
    return file.filename().string();
}

std::vector<int> CTrainingDesk::Tours() const {
    return ToursOf(m_list);
}

// Starts a training in memory with an empty hash, so the reader can go on at once, and then asks
// for the hash. The position, the reveal and the proposals of the package before are cleared
// first, because Changed draws from them. HashReady later replaces this session with one that
// knows its hash.
void CTrainingDesk::PackageOpened(const std::filesystem::path& file) {
    // Played in memory until its hash says which package this is.
    m_kept = false;
    m_position = -1;
    m_answerShown = false;
    m_pending.clear();
    Replace(std::make_unique<TrainingSession>(
        TrainingSession::NewRecord({}, file.string(), PackageTitle(file), m_list.GetCount(), Now()),
        Tours()));
    Changed();
    m_hasher->Start(
        file, [this, file](const std::optional<std::string>& hash) { HashReady(file, hash); });
}

void CTrainingDesk::FinishHashing() {
    m_hasher->Finish();
}

// Decides which training the opened package belongs to. One chosen in the list of trainings wins
// if its hash matches; otherwise an unfinished training of the same package is offered; failing
// both, the one in memory goes on as a new training. A chosen training whose package differs
// brings a warning and no further offer.
void CTrainingDesk::HashReady(const std::filesystem::path& file,
                              const std::optional<std::string>& hash) {
    // Taken and cleared before anything can return, so that a failed hash does not leave the
    // request waiting for the next package.
    const std::int64_t continuing = std::exchange(m_continuing, 0);
    if (!hash) {
        // Gone or shut since it was read: the training goes on without being kept.
        std::error_code error;
        // The reasons are tried from the most exact: the file is gone, it cannot be read by this
        // user, or some other input error. The error_code form of exists does not throw.
        const int reason = !std::filesystem::exists(file, error) ? ids::kIdsSoundFileMissing
                           : ::access(file.c_str(), R_OK) != 0   ? ids::kIdsSystemNoAccess
                                                                 : ids::kIdsSystemInputOutput;
        m_messages.Show(
            &m_window,
            FormatString(ids::kIdsHashFailed, file.string(), std::string(LoadString(reason))),
            MessageIcon::Warning);
        return;
    }
    // The record is copied rather than made anew, so teams, answers and marks entered while
    // hashing was under way are carried over.
    TrainingRecord fresh = m_session->Record();
    fresh.packageHash = *hash;
    // Without a store there is nothing to look up or keep; the session only learns its hash.
    if (!m_store) {
        Replace(std::make_unique<TrainingSession>(std::move(fresh), Tours()));
        // The same training as before its hash: nothing a command's rule reads has changed.
        Changed(false);
        return;
    }
    std::optional<TrainingRecord> resumed;
    if (continuing != 0) {
        std::optional<TrainingRecord> wanted = m_store->Load(continuing);
        if (wanted && wanted->packageHash == *hash) {
            resumed = std::move(wanted);
        } else if (wanted) {
            m_messages.Show(&m_window, FormatString(ids::kIdsListOtherPackage, file.string()),
                            MessageIcon::Warning);
        }
    } else if (const std::optional<TrainingSummary> unfinished = m_store->FindUnfinished(*hash)) {
        // A position below 0 means the training stopped at the introduction, so it has no question
        // number to name. Otherwise positions count from 0 and the reader's numbers from 1:
        // position 4 of 36 is put as question 5 of 36.
        const std::string day = RussianDate(unfinished->startedAt, Now());
        const std::string question =
            unfinished->position < 0
                ? FormatString(ids::kIdsResumeAtIntroduction, day)
                : FormatString(ids::kIdsResumeAsk, day, unfinished->position + 1,
                               unfinished->questionCount);
        if (m_questions->Ask(&m_window, question)) {
            resumed = m_store->Load(unfinished->id);
        }
    }
    // Reached when nothing was found, when the reader declined, and when the stored record could
    // not be loaded.
    if (!resumed) {
        // A new training, kept once something happens in it.
        Replace(std::make_unique<TrainingSession>(std::move(fresh), Tours()));
        if (m_position >= 0) {
            Keep(); // the reader went on while the package was being hashed
        }
        // The same training as before its hash: nothing a command's rule reads has changed.
        Changed(false);
        return;
    }
    if (resumed->packagePath != file.string()) {
        // The same package found at another path: the training follows it.
        m_store->SetPackagePath(resumed->id, file);
        resumed->packagePath = file.string();
    }
    // A stored position beyond the package is brought back to its last question: 40 in a package
    // of 36 becomes 35. The introduction's -1 stays as it is. Both values are read here because
    // Begin takes the record away.
    const int position = std::min(resumed->position, m_list.GetCount() - 1);
    const bool answerShown = resumed->answerShown;
    Begin(std::move(*resumed));
    // While this is set, SetQuestion and SetAnswerText show what they are given but write nothing
    // to the session. Otherwise passing through the question would record it as unrevealed, and
    // reaching a last answer would mark the training finished again.
    m_restoring = true;
    if (m_goTo) {
        m_goTo(position, answerShown);
    }
    m_restoring = false;
    Changed();
}

// Makes a session that is tied to the store, unlike those made with two arguments. m_kept is true
// only if there is a store to tie it to.
void CTrainingDesk::Begin(TrainingRecord record) {
    Replace(std::make_unique<TrainingSession>(std::move(record), Tours(), m_store.get()));
    m_kept = m_store != nullptr;
}

// The one place where the session changes. The results window and the listeners of SessionChanged
// are given the new pointer first, while the old session is still alive; the assignment at the end
// destroys it. A null session is allowed and means there is none.
void CTrainingDesk::Replace(std::unique_ptr<TrainingSession> session) {
    if (m_results) {
        m_results->SetSession(session.get());
    }
    emit SessionChanged(session.get());
    m_session = std::move(session);
}

// Called before each change so that the training is in the store by the time the change is made.
// It does nothing if that is already so, or if the session, the store or the hash is still
// lacking. Otherwise m_session becomes another object, so no pointer or reference into the old one
// may be held across this call.
void CTrainingDesk::Keep() {
    if (m_kept || !m_session || !m_store || m_session->Record().packageHash.empty()) {
        return;
    }
    TrainingRecord record = m_session->Record();
    // The training counts as started from its first event, not from the opening of the package.
    record.startedAt = Now();
    Begin(std::move(record));
}

bool CTrainingDesk::HasPackage() const {
    return m_session != nullptr;
}

bool CTrainingDesk::QuestionBeingRead() const {
    return m_position >= 0 && !m_answerShown;
}

// The argument is not used; the position comes from the question list, which must therefore have
// moved already. Proposals and the answer key belong to the question before and are dropped.
void CTrainingDesk::SetQuestion(const ShownQuestion& /*question*/) {
    m_position = m_list.GetPosition();
    m_answerShown = false;
    m_pending.clear();
    m_key = {};
    if (m_session && !m_restoring) {
        Keep();
        m_session->SetPosition(m_position, false);
    }
    // A question is being read: the players see it, not the score.
    ShowScoreboard(false);
    Changed();
}

void CTrainingDesk::SetQuestionText(const std::string& /*text*/) {
    // The introduction.
    m_position = -1;
    m_answerShown = false;
    m_pending.clear();
    m_key = {};
    Changed();
}

// An empty text is not a reveal and is ignored, as is any text shown at the introduction.
void CTrainingDesk::SetAnswerText(const std::string& text) {
    if (text.empty() || m_position < 0 || !m_session) {
        return;
    }
    // Both this flag and the key below must be set before Propose, which makes no proposals until
    // the answer is shown and judges by the key.
    m_answerShown = true;
    if (!m_restoring) {
        Keep();
        m_session->SetPosition(m_position, true);
    }
    m_key = AnswerKeyOf(m_list.GetItem(m_position));
    Propose();
    // Positions count from 0, so in a package of 36 the last one is 35.
    if (m_position + 1 == m_list.GetCount()) {
        // The last answer: the training is played, and the players see how it ended.
        if (!m_restoring) {
            m_session->SetFinished(true);
        }
        ShowScoreboard(true);
    }
    Changed();
}

// Rebuilds m_pending with one slot for each team, so a slot's index is the team's number. It needs
// a session. Before the reveal the slots are made but stay empty, so typed answers do not give the
// right one away.
void CTrainingDesk::Propose() {
    m_pending.assign(static_cast<std::size_t>(m_session->TeamCount()), std::nullopt);
    if (!m_answerShown) {
        return;
    }
    const std::vector<std::optional<Proposal>> proposals = m_session->Proposals(m_position, m_key);
    for (int team = 0; team < m_session->TeamCount(); ++team) {
        // A team already marked is the reader's decision; no proposal overrides it.
        if (m_session->GetMark(team, m_position) == Mark::None &&
            team < static_cast<int>(proposals.size())) {
            m_pending[static_cast<std::size_t>(team)] = proposals[static_cast<std::size_t>(team)];
        }
    }
}

// Follows each keystroke in a team's field. It redraws the rows and has the commands looked at
// again, as there may now be proposals to confirm, but leaves out the rest of Changed: no mark is
// set here.
void CTrainingDesk::AnswerEdited(int team, const QString& answer) {
    if (!m_session || m_position < 0) {
        return;
    }
    Keep();
    m_session->SetAnswer(team, m_position, answer.toStdString());
    if (m_answerShown) {
        Propose(); // typed after the reveal: proposed as it is typed
    }
    ShowRows();
    if (m_commandsChanged) {
        m_commandsChanged();
    }
}

// The session is tested first because the last test reads it. At the introduction there is no
// question to mark.
bool CTrainingDesk::CanMark(int team) const {
    return m_session && m_position >= 0 && team < m_session->TeamCount();
}

// Sets the mark and clears the proposals it settles. If teams 0 and 2 typed the same answer,
// deciding team 0 also empties the slot of team 2. The caller must have checked that there is a
// session and a question.
void CTrainingDesk::Decide(int team, Mark mark) {
    // A decision on one answer is the decision on every team that typed the same.
    if (!m_session->Answer(team, m_position).empty()) {
        m_session->Decide(team, m_position, mark);
        for (const int same : m_session->SameAnswerTeams(team, m_position)) {
            if (same < static_cast<int>(m_pending.size())) {
                m_pending[static_cast<std::size_t>(same)].reset();
            }
        }
    } else {
        m_session->SetMark(team, m_position, mark);
    }
    if (team < static_cast<int>(m_pending.size())) {
        m_pending[static_cast<std::size_t>(team)].reset();
    }
}

// Steps through the marks: none becomes taken, taken becomes not taken, and anything else, a
// disputed mark included, goes back to none.
void CTrainingDesk::CycleMark(int team) {
    if (!CanMark(team)) {
        return;
    }
    Keep();
    const Mark before = m_session->GetMark(team, m_position);
    Mark after = Mark::Taken;
    if (before == Mark::Taken) {
        after = Mark::NotTaken;
    } else if (before != Mark::None) {
        after = Mark::None;
    }
    Decide(team, after);
    Changed();
}

bool CTrainingDesk::CanMarkSingleTeam() const {
    return CanMark(0) && m_session->TeamCount() == 1;
}

// For commands that name no team: they work only when there is exactly one, so the mark cannot
// land on the wrong team.
void CTrainingDesk::MarkSingleTeam(Mark mark) {
    if (!CanMarkSingleTeam()) {
        return;
    }
    Keep();
    Decide(0, mark);
    Changed();
}

bool CTrainingDesk::IsRemoved() const {
    return CanMark(0) && m_session->IsRemoved(m_position);
}

// Removal belongs to the question, not to a team. Team 0 is asked about only to make sure that
// there is a session, a question and at least one team.
void CTrainingDesk::ToggleRemoved() {
    if (!CanMark(0)) {
        return;
    }
    Keep();
    m_session->SetRemoved(m_position, !m_session->IsRemoved(m_position));
    Changed();
}

bool CTrainingDesk::HasProposals() const {
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [](const std::optional<Proposal>& p) { return p.has_value(); });
}

// Turns every waiting proposal into a mark. Deciding one team may empty the slots of later teams
// with the same answer, and the loop then passes over them as already settled.
void CTrainingDesk::ConfirmProposals() {
    if (!m_session || m_position < 0) {
        return;
    }
    Keep();
    for (int team = 0; team < static_cast<int>(m_pending.size()); ++team) {
        // The proposal is copied out, since Decide clears the slot it came from.
        if (const std::optional<Proposal> proposal = m_pending[static_cast<std::size_t>(team)]) {
            Decide(team, TrainingSession::MarkOf(*proposal));
        }
    }
    Changed();
}

// Brings everything on screen in line with the session after a change. Pass false when nothing
// that enables a command has changed, and the commands are left alone.
void CTrainingDesk::Changed(bool rules) {
    std::vector<std::string> keyTeams;
    // The session is tested before its count is read, so without one the list is empty. With 12
    // teams only the first nine names are passed on.
    for (int team = 0; m_session && team < std::min(m_session->TeamCount(), kKeyTeams); ++team) {
        keyTeams.push_back(m_session->TeamName(team));
    }
    // The names are compared first, so an ordinary mark does not have the listener do its work
    // again.
    if (keyTeams != m_keyTeams) {
        m_keyTeams = std::move(keyTeams);
        if (m_keyTeamsChanged) {
            m_keyTeamsChanged(m_keyTeams);
        }
    }
    ShowRows();
    ShowScore();
    UpdateScoreboard();
    if (m_results) {
        m_results->Refresh();
    }
    if (rules && m_commandsChanged) {
        m_commandsChanged();
    }
}

// Builds one row for each team from the session and m_pending. A removed question outranks
// everything, then comes a mark that was set, and a proposal shows only where there is none. At
// the introduction the rows carry names alone.
void CTrainingDesk::ShowRows() {
    if (m_answers == nullptr) {
        return;
    }
    std::vector<TeamAnswerRow> rows;
    if (m_session) {
        const bool onQuestion = m_position >= 0;
        for (int team = 0; team < m_session->TeamCount(); ++team) {
            TeamAnswerRow row;
            row.team = ToQString(m_session->TeamName(team));
            if (onQuestion) {
                row.answer = ToQString(m_session->Answer(team, m_position));
                const Mark mark = m_session->GetMark(team, m_position);
                // m_pending is empty between the showing of a question and its answer, so its size
                // is checked before a slot is read.
                const auto at = static_cast<std::size_t>(team);
                if (m_session->IsRemoved(m_position)) {
                    row.mark = TableString(ids::kIdsMarkRemoved);
                } else if (mark == Mark::None && at < m_pending.size() && m_pending[at]) {
                    row.mark = ProposalText(*m_pending[at]);
                    row.proposed = true;
                } else {
                    row.mark = MarkText(mark);
                }
            }
            rows.push_back(row);
        }
    }
    m_answers->SetRows(rows);
    // At the introduction the names can be seen, but there is no question to type an answer for.
    m_answers->setEnabled(m_session && m_position >= 0);
    // The fields come with a package: the built-in documents have no teams.
    if (QWidget* dock = m_answers->parentWidget();
        dock != nullptr && dock != &m_window && dock->isHidden() == (m_session != nullptr)) {
        // Reached only when the dock's state disagrees with the session: hidden though there is
        // one, or shown though there is none. isHidden tells the dock's own state, whereas
        // isVisible would also be false while the whole window is hidden.
        dock->setVisible(m_session != nullptr);
    }
    QString notes;
    // The notes wait for the reveal, as they could give the answer away.
    if (m_answerShown && !m_key.notes.empty()) {
        QStringList lines;
        for (const std::string& note : m_key.notes) {
            lines << ToQString(note);
        }
        notes = ToQString(
            FormatString(ids::kIdsJudgeNotes, lines.join(QStringLiteral("; ")).toStdString()));
    }
    if (HasProposals()) {
        // The hint stands alone, or on a line of its own under the notes.
        notes = notes.isEmpty() ? TableString(ids::kIdsProposalsHint)
                                : notes + QLatin1Char('\n') + TableString(ids::kIdsProposalsHint);
    }
    m_answers->SetNotes(notes);
}

void CTrainingDesk::ShowScore() {
    if (m_score == nullptr) {
        return;
    }
    const QString text = m_session ? ToQString(m_session->ScoreText()) : QString();
    m_score->setText(text);
    m_score->setVisible(!text.isEmpty());
}

bool CTrainingDesk::IsScoreboardShown() const {
    return m_scoreboard != nullptr && m_scoreboardWanted;
}

// Hiding is possible at any time. Showing is refused while a question is being read, and the
// status line says why. The commands are refreshed in each case, so that a checked menu entry
// matches what really happened.
void CTrainingDesk::ToggleScoreboard() {
    if (IsScoreboardShown()) {
        ShowScoreboard(false);
    } else if (QuestionBeingRead()) {
        Say(TableString(ids::kIdsScoreboardWaits));
    } else {
        ShowScoreboard(true);
    }
    if (m_commandsChanged) {
        m_commandsChanged();
    }
}

void CTrainingDesk::ShowScoreboard(bool shown) {
    // The wish is remembered even with no players' screen attached, and AttachPlayersScreen acts
    // on it later. Without a session it is false, as there are no standings to show.
    m_scoreboardWanted = shown && m_session != nullptr;
    if (m_scoreboard == nullptr) {
        return;
    }
    // The rows are brought up to date before the scoreboard appears, so the players do not see old
    // standings first.
    UpdateScoreboard();
    m_scoreboard->setVisible(m_scoreboardWanted);
    if (m_scoreboardWanted) {
        m_scoreboard->raise();
    }
}

// Fills the rows in the order of the standings, so the index of a row is not the team's number. It
// also runs while the scoreboard is hidden.
void CTrainingDesk::UpdateScoreboard() {
    if (m_scoreboard == nullptr || !m_session) {
        return;
    }
    std::vector<ScoreboardRow> rows;
    const TrainingResults& results = m_session->Results();
    for (const int team : results.Standings()) {
        rows.push_back({ToQString(results.PlaceText(team)), ToQString(m_session->TeamName(team)),
                        results.Total(team)});
    }
    m_scoreboard->SetRows(std::move(rows));
}

void CTrainingDesk::Say(const QString& text) {
    if (m_say) {
        m_say(text);
    }
}

// Deleting the training being played does not stop it. It goes on in memory from a copy, and since
// m_kept is now false the next change has Keep hand it to the store again.
void CTrainingDesk::DeleteTraining(std::int64_t training) {
    if (!m_store) {
        return;
    }
    if (m_session && m_session->Record().id == training) {
        TrainingRecord record = m_session->Record();
        // The copy must not go on pointing at the entries about to be deleted, so its own id and
        // those of its teams are cleared.
        record.id = 0;
        for (TrainingTeam& team : record.teams) {
            team.id = 0;
        }
        // This ends the session that writes to the store, and must come before the deletion below.
        Replace(std::make_unique<TrainingSession>(std::move(record), Tours()));
        m_kept = false;
    }
    m_store->Delete(training);
    Changed();
}

// Sets a mark on any question, not just the one shown: '1' is taken, '0' not taken, '?' disputed,
// 'X' removes the question for all teams, and any other symbol clears the mark. It does not go
// through Decide, so teams with the same answer are left as they are.
void CTrainingDesk::SetCellMark(int team, int question, char symbol) {
    if (!m_session || team < 0 || team >= m_session->TeamCount() || question < 0 ||
        question >= m_session->QuestionCount()) {
        return;
    }
    Keep();
    if (symbol == 'X') {
        m_session->SetRemoved(question, true);
    } else {
        // A mark given to a «снят» question gives it back.
        if (m_session->IsRemoved(question)) {
            m_session->SetRemoved(question, false);
        }
        Mark mark = Mark::None;
        if (symbol == '1') {
            mark = Mark::Taken;
        } else if (symbol == '0') {
            mark = Mark::NotTaken;
        } else if (symbol == '?') {
            mark = Mark::Disputed;
        }
        m_session->SetMark(team, question, mark);
    }
    // Proposals exist only for the question on screen, so a mark in another column leaves them
    // alone.
    if (question == m_position && team < static_cast<int>(m_pending.size())) {
        m_pending[static_cast<std::size_t>(team)].reset();
    }
    Changed();
}

// The teams dialog's changes.

int CTrainingDesk::TeamCount() const {
    // With no session the teams dialog would see an empty list.
    return m_session ? m_session->TeamCount() : 0;
}

std::string CTrainingDesk::TeamName(int team) const {
    return m_session ? m_session->TeamName(team) : std::string();
}

// This and the three changes below use the session unchecked; EditTeams opens the dialog only when
// there is one. Propose is called to give the new team its slot in m_pending.
void CTrainingDesk::AddTeam(const std::string& name) {
    Keep();
    m_session->AddTeam(name);
    Propose();
    Changed();
}

void CTrainingDesk::RenameTeam(int team, const std::string& name) {
    Keep();
    m_session->RenameTeam(team, name);
    Changed();
}

void CTrainingDesk::RemoveTeam(int team) {
    Keep();
    m_session->RemoveTeam(team);
    // Removing team 1 makes team 2 the new team 1. m_pending goes by number, so it is rebuilt, or
    // a proposal would appear beside the wrong team.
    if (m_position >= 0) {
        Propose();
    }
    Changed();
}

void CTrainingDesk::MoveTeam(int from, int to) {
    Keep();
    m_session->MoveTeam(from, to);
    // The numbers between from and to shift, so the proposals are worked out again for the new
    // order.
    if (m_position >= 0) {
        Propose();
    }
    Changed();
}

void CTrainingDesk::EditTeams() {
    if (!m_session) {
        return;
    }
    CTeamsDialog dialog(&m_window, *this, *m_questions);
    dialog.exec();
}

// The window is made once and then reused. It borrows the session, so Replace must tell it of each
// new one.
void CTrainingDesk::ShowResults() {
    if (!m_session) {
        return;
    }
    if (!m_results) {
        m_results = new CResultsWindow(&m_window, *this);
    }
    m_results->SetSession(m_session.get());
    m_results->show();
    m_results->raise();
    m_results->activateWindow();
}

// Makes the text of the two text forms before asking for a file; the PDF is drawn afterwards,
// straight into the file chosen. Returns true only when the file was written, and false without a
// message when the reader cancels.
bool CTrainingDesk::Export(const TrainingSession& session, const std::string& form,
                           QWidget* owner) {
    FileRequest request;
    request.mustExist = false;
    request.save = true;
    std::string contents;
    if (form == "csv") {
        request.filter = std::string(LoadString(ids::kIdsCsvFilter));
        request.defaultExtension = ".csv";
        contents = ResultsCsv(session.Record(), session.Results());
    } else if (form == "rating") {
        request.filter = std::string(LoadString(ids::kIdsRatingFilter));
        request.defaultExtension = ".txt";
        contents = RatingSiteText(session.Record());
    } else {
        request.filter = std::string(LoadString(ids::kIdsPdfFilter));
        request.defaultExtension = ".pdf";
    }
    const std::optional<std::filesystem::path> file = m_files.ChooseFile(owner, request);
    if (!file) {
        return false;
    }
    bool written = false;
    if (form == "pdf") {
        written =
            WriteResultsPdf(MakeResultsSheet(session), QString::fromStdString(file->string()));
    } else {
        QFile out(QString::fromStdString(file->string()));
        // A write may store fewer bytes than asked without failing outright, so the count is
        // compared, and the flush brings out errors that buffering would hide.
        written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  out.write(contents.data(), static_cast<qint64>(contents.size())) ==
                      static_cast<qint64>(contents.size()) &&
                  out.flush();
        out.close();
        // Checked after closing, because closing can fail too.
        written = written && out.error() == QFileDevice::NoError;
    }
    if (!written) {
        m_messages.Show(owner,
                        FormatString(ids::kIdsExportFailed, file->string(),
                                     std::string(LoadString(ids::kIdsSystemInputOutput))),
                        MessageIcon::Warning);
        return false;
    }
    Say(ToQString(FormatString(ids::kIdsExported, file->string())));
    return true;
}

void CTrainingDesk::ShowTrainings() {
    if (!m_trainings) {
        m_trainings = new CTrainingsDialog(&m_window, *this);
        connect(m_trainings, &CTrainingsDialog::ContinueRequested, this, &CTrainingDesk::Continue);
    }
    // The dialog is kept between uses, so its list is read again each time it is shown.
    m_trainings->Reload();
    m_trainings->show();
    m_trainings->raise();
    m_trainings->activateWindow();
}

// Opens the package of a stored training and leaves the resuming to HashReady, which runs once the
// hash is known. A file that has moved can be pointed out by the reader, and its hash is compared
// there before the training is taken up.
void CTrainingDesk::Continue(std::int64_t training) {
    if (!m_store) {
        return;
    }
    const std::optional<TrainingRecord> record = m_store->Load(training);
    if (!record) {
        return;
    }
    if (m_session && m_session->Record().id == training) {
        return; // it is the one being played
    }
    std::filesystem::path file = record->packagePath;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        m_messages.Show(
            &m_window,
            FormatString(ids::kIdsListPackageMissing, record->packageTitle, record->packagePath),
            MessageIcon::Information);
        FileRequest request;
        request.filter = std::string(LoadString(ids::kIdsPackageFilter));
        // The search begins in the folder where the package used to be.
        request.initialFolder = file.parent_path();
        request.mustExist = true;
        const std::optional<std::filesystem::path> chosen = m_files.ChooseFile(&m_window, request);
        if (!chosen) {
            return;
        }
        file = *chosen;
    }
    // Set before the opening, because opening leads to PackageOpened and so to the hash that looks
    // for it.
    m_continuing = training;
    if (!m_open || !m_open(file)) {
        // Nothing was opened, so the request is withdrawn; otherwise the next package opened would
        // be taken for this training's.
        m_continuing = 0;
    }
}

} // namespace halvestine
