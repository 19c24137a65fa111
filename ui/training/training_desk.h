// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/quiz_controller.h"
#include "training/answer_check.h"
#include "training/training_record.h"
#include "ui/training/results_window.h"
#include "ui/training/teams_dialog.h"
#include "ui/training/trainings_dialog.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace halvestine {

class CPackageHasher;
class CScoreboard;
class CTeamAnswers;
class FileChooser;
class MessageBoxes;
class TrainingQuestions;
class TrainingSession;
class TrainingStore;

// The training of the package shown, at the reader's desk: its teams, the marks the reader
// gives by keys, the answers typed for the teams with the marks proposed for them, the score
// in the status bar, the scoreboard of the players' screen, the results window and the
// trainings kept. It follows the quiz as one of its displays. A training is kept in the store
// from its first change on; until the store is opened, or when it cannot be, in memory.
class CTrainingDesk : public QObject, public QuizDisplay, private TeamEditor {
    Q_OBJECT
public:
    CTrainingDesk(QWidget& window, const CQuestionList& list, FileChooser& files,
                  MessageBoxes& messages, TrainingQuestions& questions);
    ~CTrainingDesk() override;

    // How the desk moves the reader's window: to a question (with its answer shown or not),
    // and to another package (true when it was taken over).
    void SetGoTo(std::function<void(int position, bool answerShown)> goTo);
    void SetPackageOpener(std::function<bool(const std::filesystem::path&)> open);
    void SetStatusMessage(std::function<void(const QString&)> show);
    // Told when what the commands' rules read has changed.
    void SetCommandsChanged(std::function<void()> changed);
    // Told the names of the teams the keys Alt+1 ... Alt+9 mark, when they change.
    void SetKeyTeamsChanged(std::function<void(const std::vector<std::string>& names)> changed);
    void SetQuestions(TrainingQuestions& questions) { m_questions = &questions; }
    TrainingQuestions& Questions() const { return *m_questions; }

    // Opens the trainings' file; what happened to it is said once, in a box.
    void OpenStore(const std::filesystem::path& file);
    TrainingStore* Store() const { return m_store.get(); }

    // The teams' answer fields and the score, for the frame to place.
    QWidget* AnswersWidget(QWidget* parent);
    QLabel* ScoreLabel(QWidget* parent);
    // The scoreboard lies over this window; nullptr takes it away.
    void AttachPlayersScreen(QWidget* screen);

    // A package was taken over: its SHA-256 is made on a thread, then its unfinished training
    // is offered, or a new one begins.
    void PackageOpened(const std::filesystem::path& file);
    // Waits for the package's hash and answers it (the tests; nothing else needs to wait).
    void FinishHashing();

    // The commands.
    bool HasPackage() const;
    void EditTeams();
    bool CanMark(int team) const;
    void CycleMark(int team);
    bool CanMarkSingleTeam() const;
    void MarkSingleTeam(Mark mark);
    bool IsRemoved() const;
    void ToggleRemoved();
    bool HasProposals() const;
    void ConfirmProposals();
    void ShowResults();
    void ShowTrainings();
    bool IsScoreboardShown() const;
    void ToggleScoreboard();
    // Deletes a training kept; the one being played goes on in memory, as a new one.
    void DeleteTraining(std::int64_t training);
    // A cell of the results edited: '1', '0', '?', '\0' (no mark), 'X' (the question «снят»).
    void SetCellMark(int team, int question, char symbol);

    TrainingSession* Session() const { return m_session.get(); }
    // The proposals waiting for the reader on the question shown, per team.
    const std::vector<std::optional<Proposal>>& PendingProposals() const { return m_pending; }
    CResultsWindow* ResultsWindow() const { return m_results; }
    CTrainingsDialog* TrainingsDialog() const { return m_trainings; }
    CScoreboard* Scoreboard() const { return m_scoreboard; }

    // Exports the training's results in a file the dialog asks for: "csv", "rating", "pdf".
    // False when nothing was written (cancelled, or failed with a message).
    bool Export(const TrainingSession& session, const std::string& form, QWidget* owner);

    // QuizDisplay
    void SetQuestion(const ShownQuestion& question) override;
    void SetQuestionText(const std::string& text) override;
    void SetAnswerText(const std::string& text) override;
    void SetStepCaption(const std::string& /*text*/) override {}
    void SetStatusText(const std::string& /*text*/) override {}
    void SetTitle(const std::string& /*text*/) override {}
    void ShowMessage(const std::string& /*text*/) override {}

signals:
    // Another training is now played (nullptr: none), told while the one before still
    // exists, so that whoever listens to it can let go.
    void SessionChanged(TrainingSession* session);

private:
    // TeamEditor
    int TeamCount() const override;
    std::string TeamName(int team) const override;
    void AddTeam(const std::string& name) override;
    void RenameTeam(int team, const std::string& name) override;
    void RemoveTeam(int team) override;
    void MoveTeam(int from, int to) override;

    void HashReady(const std::filesystem::path& file, const std::optional<std::string>& hash);
    // Plays `record` from now on: kept in the store when it has one.
    void Begin(TrainingRecord record);
    // The session from now on; the results window follows it.
    void Replace(std::unique_ptr<TrainingSession> session);
    // A training not yet kept is kept before its first change.
    void Keep();
    // Shows the change everywhere; `rules`: what the commands' rules read may have changed.
    void Changed(bool rules = true);
    void Propose();
    void Decide(int team, Mark mark);
    void AnswerEdited(int team, const QString& answer);
    void ShowRows();
    void ShowScore();
    void ShowScoreboard(bool shown);
    void UpdateScoreboard();
    void Say(const QString& text);
    void StoreProblem(const std::string& message);
    // A training of the list, continued: its package opened (asked for when it moved).
    void Continue(std::int64_t training);
    bool QuestionBeingRead() const;
    std::vector<int> Tours() const;
    std::string PackageTitle(const std::filesystem::path& file) const;

    QWidget& m_window;
    const CQuestionList& m_list;
    FileChooser& m_files;
    MessageBoxes& m_messages;
    TrainingQuestions* m_questions;
    std::function<void(int, bool)> m_goTo;
    std::function<bool(const std::filesystem::path&)> m_open;
    std::function<void(const QString&)> m_say;
    std::function<void()> m_commandsChanged;
    std::function<void(const std::vector<std::string>&)> m_keyTeamsChanged;
    std::vector<std::string> m_keyTeams;

    std::unique_ptr<TrainingStore> m_store;
    std::unique_ptr<TrainingSession> m_session;
    bool m_kept = false; // the session is the store's
    CPackageHasher* m_hasher;
    std::int64_t m_continuing = 0; // the training whose package is being opened for it
    bool m_restoring = false;      // moving to a training's place: nothing to keep
    bool m_storeProblemShown = false;

    int m_position = -1;
    bool m_answerShown = false;
    AnswerKey m_key;
    std::vector<std::optional<Proposal>> m_pending;

    CTeamAnswers* m_answers = nullptr;
    QLabel* m_score = nullptr;
    QPointer<QWidget> m_playersScreen;
    CScoreboard* m_scoreboard = nullptr;
    bool m_scoreboardWanted = false;
    QPointer<CResultsWindow> m_results;
    QPointer<CTrainingsDialog> m_trainings;
};

} // namespace halvestine
