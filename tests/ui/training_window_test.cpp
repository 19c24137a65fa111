// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// A training played in the reader's window: teams, marks by keys, the teams' answers and the
// marks proposed for them, the score, the players' scoreboard, the results and their exports,
// and a training kept, closed and continued.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/training_session.h"
#include "training/training_store.h"
#include "ui/common/qt_text.h"
#include "ui/training/results_window.h"
#include "ui/training/scoreboard.h"
#include "ui/training/team_answers.h"
#include "ui/training/teams_dialog.h"
#include "ui/training/training_desk.h"
#include "ui/training/training_questions.h"
#include "ui/training/training_text.h"
#include "ui/training/trainings_dialog.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>

namespace halvestine::test {
namespace {

// Answers «Да»/«Нет» with the prepared answers in turn, «Нет» when none is left.
class FakeQuestions : public TrainingQuestions {
public:
    // The text is recorded before the queue is looked at, so `asked` also counts the questions
    // that got the default «Нет».
    bool Ask(QWidget* /*owner*/, const std::string& text) override {
        asked.push_back(text);
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<bool> answers;
    // Grows for the whole test, even when the window is destroyed and started again: two starts
    // that each ask once leave two entries here.
    std::vector<std::string> asked;
};

// Binary mode keeps the BOM and the line ends as they were written. A file that cannot be opened
// gives an empty string, so a comparison on it fails instead of throwing.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A final line end adds no empty line: "a\r\nb\r\n" gives "a" and "b". An empty line in the middle
// is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline drops only the '\n', so the '\r' of a CRLF file would stay at the end of each
        // line. The emptiness check must come first, as back() needs a character.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The paths and the prepared answers belong to the fixture and not to the window, so a test can
// destroy `frame` and start another one on the same trainings' file. What the second window knows
// must then come from that file.
class TrainingWindow : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        store = Path("trainings.sqlite");
        package = Path("trenirovka.txt");
        // The tests work on a copy because some of them rename the package. This form of copy_file
        // throws when the source is missing or the target already exists, which stops the test at
        // its set-up.
        std::filesystem::copy_file(
            std::filesystem::path(HALVESTINE_EXAMPLES_DIR) / "trenirovka.txt", package);
    }

    // The program's start: the window, then its trainings' file.
    void StartTraining() {
        // The new window is built before the assignment destroys an old one. A test that starts a
        // second time therefore calls frame.reset() first, or two windows would exist at once.
        frame = std::make_unique<CMainFrame>(settingsFile, files, sounds, messages);
        frame->SetFontChooser(fonts);
        frame->SetTrainingQuestions(questions);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(frame->Create());
        frame->OpenTrainings(store);
        frame->ShowAtStart();
        Idle();
    }

    // Opens a package and waits for its training to be found.
    void OpenTraining(const std::filesystem::path& file) {
        Open(file);
        // The tests look at the session and at the questions asked only after this wait. A package
        // is recognised by its content, which is why a renamed one still finds its training.
        Desk().FinishHashing();
        Idle();
    }

    CTrainingDesk& Desk() const { return frame->Training(); }
    // The session is fetched from the desk on each call, so the helper stays right after another
    // package is opened. It uses EXPECT because ASSERT needs a function returning void. Call it
    // only once a package is open.
    TrainingSession& Session() const {
        TrainingSession* session = Desk().Session();
        EXPECT_NE(session, nullptr);
        return *session;
    }
    // Both numbers count from 0, while the keys and the widgets' names count from 1: Alt+1 on
    // question 1 changes MarkOf(0, 0).
    Mark MarkOf(int team, int question) const { return Session().GetMark(team, question); }

    // Runs `action` on the modal dialog as soon as it is open.
    static void OnModal(std::function<void(QWidget*)> action) {
        // Call this before the command that opens the dialog: a modal dialog runs its own event
        // loop, and the command returns only once it is closed. The timer fires inside that loop.
        // The action must close the dialog itself, or the test hangs there.
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            action(dialog);
        });
    }

    // Two teams, «Знатоки» and «Эрудиты», through «Команды…».
    void MakeTwoTeams() {
        // A new training already has one team, so row 0 is renamed and only the second team is
        // added. The spaces around «Эрудиты» are there to show that names are trimmed.
        OnModal([](QWidget* widget) {
            auto* dialog = qobject_cast<CTeamsDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            dialog->List()->item(0)->setText(QStringLiteral("Знатоки"));
            dialog->Add();
            dialog->List()->item(1)->setText(QStringLiteral("  Эрудиты "));
            dialog->accept();
        });
        ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingTeams));
        Idle();
        ASSERT_EQ(Session().TeamCount(), 2);
    }

    // Numbered from 1, as the widgets are named: AnswerField(2) goes with Session().Answer(1,
    // question).
    QLineEdit* AnswerField(int team) const {
        return Find<QLineEdit>(QStringLiteral("teamAnswer%1").arg(team));
    }
    QLabel* MarkLabel(int team) const {
        return Find<QLabel>(QStringLiteral("teamMark%1").arg(team));
    }
    QLabel* Score() const { return Find<QLabel>(QStringLiteral("trainingScore")); }

    // A key pressed in the reader's window with the question pane focused.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Moving the focus to the question pane makes «+» and «−» reach the window as commands
        // instead of being typed into a field. A test that must keep the focus in a field calls
        // Press alone.
        QApplication::setActiveWindow(frame.get());
        QuestionPane()->setFocus();
        Press(key, modifiers);
    }

    // Types text into a field as the keyboard does, a key a character (Cyrillic too).
    static void Type(QWidget* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        // The character travels as the event's text and the key code stays unknown, since a line
        // edit inserts the text. QTest's own mapping from characters to keys does not cover
        // Cyrillic.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        Idle();
    }

    std::filesystem::path store;
    std::filesystem::path package;
    FakeQuestions questions;
};

// The steps build on each other, and the totals checked late depend on marks made early. By the
// keys «Знатоки» take questions 1, 2 and 5. «Эрудиты» take 2 and 3, then lose 2 in the results
// table and gain others there. Changing one mark shifts the scoreboard, the places and the CSV
// rows below.
TEST_F(TrainingWindow, TwoTeamsPlayThroughTheSamplePackageWithKeysAnswersAndExports) {
    StartTraining();
    OpenTraining(package);
    ASSERT_TRUE(Desk().HasPackage());
    EXPECT_TRUE(questions.asked.empty()) << "a package never played asks nothing";
    EXPECT_EQ(Session().TeamName(0), "Команда") << "a new training has one team";
    MakeTwoTeams();
    EXPECT_EQ(Session().TeamName(0), "Знатоки");
    EXPECT_EQ(Session().TeamName(1), "Эрудиты") << "a name is trimmed";
    // The teams' commands have consecutive ids, so adding a team's index from 0 gives its item.
    // Adding 2 reaches a team that does not exist, and its item shows the default name with its
    // number.
    EXPECT_EQ(Action(ids::kCmdMarkTeam1 + 1)->text(), "&2 Эрудиты\tAlt+2")
        << "the mark keys' items name their teams";
    EXPECT_EQ(Action(ids::kCmdMarkTeam1 + 2)->text(), "Команда &3\tAlt+3");

    // Question 1: both teams' answers typed before the reveal; the reveal proposes, one key
    // confirms.
    Key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_NE(AnswerField(1), nullptr);
    ASSERT_NE(AnswerField(2), nullptr);
    Type(AnswerField(1), QStringLiteral("Часы!"));
    Type(AnswerField(2), QStringLiteral("будильник"));
    EXPECT_EQ(Session().Answer(0, 0), "Часы!");
    EXPECT_FALSE(Action(ids::kCmdConfirmProposals)->isEnabled()) << "nothing proposed yet";
    // Alt+digits work from a field too: they are not text.
    AnswerField(2)->setFocus();
    // Press and not Key, so the focus stays in the second team's field while the answer is
    // revealed.
    Press(Qt::Key_Down, Qt::ControlModifier);
    // One entry for each team, in the teams' order. «Часы!» is proposed as taken although it ends
    // with an exclamation mark.
    const std::vector<std::optional<Proposal>>& pending = Desk().PendingProposals();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0], Proposal::Taken);
    EXPECT_EQ(pending[1], Proposal::NotTaken);
    EXPECT_EQ(MarkLabel(1)->text(), "взят?");
    EXPECT_EQ(MarkLabel(2)->text(), "не взят?");
    EXPECT_EQ(MarkOf(0, 0), Mark::None) << "a proposal is not a mark";
    // The proposals are there right after the key, but the state of the menu item is checked only
    // after the pending events have run.
    Idle();
    ASSERT_TRUE(Action(ids::kCmdConfirmProposals)->isEnabled());
    Press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(MarkOf(0, 0), Mark::Taken);
    EXPECT_EQ(MarkOf(1, 0), Mark::NotTaken);
    EXPECT_EQ(MarkLabel(1)->text(), "взят");

    // Question 2: marks by Alt+1, Alt+2: «взят», «не взят», none, in turn.
    Key(Qt::Key_Right, Qt::ControlModifier);
    const struct {
        Qt::Key key;
        int team;
        Mark expected;
    } presses[] = {
        {Qt::Key_1, 0, Mark::Taken}, {Qt::Key_2, 1, Mark::Taken}, {Qt::Key_2, 1, Mark::NotTaken},
        {Qt::Key_2, 1, Mark::None},  {Qt::Key_2, 1, Mark::Taken},
    };
    // «Эрудиты» go one full turn and one press further, ending on «взят». Both teams then have
    // question 2, which gives «Знатоки» 2 and «Эрудиты» 1 in the score below.
    for (const auto& press : presses) {
        Key(press.key, Qt::AltModifier);
        EXPECT_EQ(MarkOf(press.team, 1), press.expected) << press.team;
    }
    // «+» and «−» are for a single team: with two they do nothing.
    EXPECT_FALSE(Action(ids::kCmdMarkTaken)->isEnabled());
    Key(Qt::Key_Minus);
    EXPECT_EQ(MarkOf(0, 1), Mark::Taken);
    // There is no third team for Alt+3.
    EXPECT_FALSE(Action(ids::kCmdMarkTeam1 + 2)->isEnabled());
    EXPECT_EQ(Score()->text(), "Впереди «Знатоки»: 2 из 2") << Score()->text().toStdString();

    // Question 3: an answer typed after the reveal is proposed as it is typed.
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Type(AnswerField(2), QStringLiteral("СПУСК"));
    EXPECT_EQ(MarkLabel(2)->text(), "взят?");
    EXPECT_EQ(MarkLabel(1)->text(), "") << "a team that typed nothing gets no proposal";
    // «+» in a field is the character it types, not a mark.
    QTest::keyClick(AnswerField(2), Qt::Key_Plus);
    EXPECT_EQ(Session().Answer(1, 2), "СПУСК+");
    EXPECT_EQ(MarkOf(1, 2), Mark::None);
    // The field now holds «СПУСК+», and it is still confirmed as taken. «Знатоки» typed nothing
    // and have no proposal, so question 3 stays unmarked for them.
    Press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(MarkOf(1, 2), Mark::Taken);
    // A mark of a question already passed changes at any time: the results edit it.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingResults));
    Idle();
    // The window, its model and `q1` are used again after the window is closed and reopened, so
    // the desk must keep one and the same results window.
    CResultsWindow* results = Desk().ResultsWindow();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());
    CResultsModel* model = results->Model();
    // The columns before this one hold the team, its total and the like. Question n, counted from
    // 0, is in column q1 + n.
    const int q1 = model->FirstQuestionColumn();
    EXPECT_EQ(model->rowCount(), 3) << "two teams and «Взятия»";
    EXPECT_EQ(model->index(0, q1).data().toString(), "1");
    EXPECT_EQ(model->index(1, q1).data().toString(), "0");
    EXPECT_TRUE(model->setData(model->index(1, q1), QStringLiteral("?"), Qt::EditRole));
    EXPECT_EQ(MarkOf(1, 0), Mark::Disputed);
    // A refused value returns false and leaves the cell as it was: the «?» set just before is
    // still there in the CSV.
    EXPECT_FALSE(model->setData(model->index(1, q1), QStringLiteral("взят"), Qt::EditRole))
        << "only the marks' symbols";
    // A key on a question's cell in the table marks it too.
    results->Table()->setFocus();
    // The table shows the sorting model, so an index of the source model must be mapped before the
    // view can select it.
    results->Table()->setCurrentIndex(results->SortModel()->mapFromSource(model->index(1, q1 + 1)));
    QTest::keyClick(results->Table(), Qt::Key_0);
    EXPECT_EQ(MarkOf(1, 1), Mark::NotTaken);
    results->close();

    // The scoreboard: never over a question being read; shown on its key once the answer is.
    QuestionPane()->setFocus();
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPlayersScreen));
    Idle();
    // The command creates the scoreboard, but being created is not being shown: F4 is still
    // refused while a question is read, with a message in the status bar.
    CScoreboard* scoreboard = Desk().Scoreboard();
    ASSERT_NE(scoreboard, nullptr);
    Key(Qt::Key_Right, Qt::ControlModifier); // question 4 is being read
    Key(Qt::Key_F4);
    EXPECT_FALSE(scoreboard->isVisible());
    EXPECT_EQ(StatusBar()->Message(), TableString(ids::kIdsScoreboardWaits));
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_F4);
    ASSERT_TRUE(scoreboard->isVisible());
    ASSERT_EQ(scoreboard->Rows().size(), 2u);
    EXPECT_EQ(scoreboard->Rows()[0].team, "Знатоки");
    // Questions 1 and 2. «Эрудиты» have only question 3, since their first is now disputed and
    // their second was set to 0 in the table.
    EXPECT_EQ(scoreboard->Rows()[0].taken, 2);
    // The place is text and not a number because teams with equal totals share a range such as
    // «1–2».
    EXPECT_EQ(scoreboard->Rows()[0].place, "1");
    EXPECT_EQ(scoreboard->Rows()[1].taken, 1);
    EXPECT_EQ(scoreboard->Rows()[1].place, "2");
    (void)scoreboard->grab(); // painted: every line fits a screen for two teams
    EXPECT_EQ(scoreboard->ShownRows(), 2);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FALSE(scoreboard->isVisible()) << "the next question takes the screen";

    // To the end: the last answer shows the scoreboard by itself.
    Key(Qt::Key_1, Qt::AltModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(scoreboard->isVisible());
    // Questions 1, 2 and 5: the third take is the Alt+1 pressed when question 5 came up. Question
    // 6 has no mark at all, and the training still counts as finished once its answer is shown.
    EXPECT_EQ(scoreboard->Rows()[0].taken, 3);
    EXPECT_TRUE(Session().Finished());

    // The results, sorted by the total: «Эрудиты» first once they lead.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingResults));
    // Counted from 0, these are questions 4, 5 and 6. With question 3 they give «Эрудиты» 4 takes
    // against 3.
    for (const int question : {3, 4, 5}) {
        ASSERT_TRUE(
            model->setData(model->index(1, q1 + question), QStringLiteral("1"), Qt::EditRole));
    }
    EXPECT_EQ(model->index(1, CResultsModel::kTakenColumn).data().toInt(), 4);
    results->Table()->sortByColumn(CResultsModel::kTakenColumn, Qt::DescendingOrder);
    // Sorting reorders only this model. In the source model row 1 is still «Эрудиты», so the
    // checks below can go on using its indexes.
    const CResultsSortModel* sorted = results->SortModel();
    EXPECT_EQ(sorted->index(0, CResultsModel::kTeamColumn).data().toString(), "Эрудиты");
    EXPECT_EQ(sorted->index(2, CResultsModel::kTeamColumn).data().toString(), "Взятия")
        << "the takes stay under the teams";
    // Both teams took question 5, 2 of 2. Question 4 was taken by «Эрудиты» alone, 1 of 2.
    EXPECT_EQ(model->index(2, q1 + 4).data().toString(), "2 (100%)");
    EXPECT_EQ(model->index(2, q1 + 3).data().toString(), "1 (50%)");
    // An empty string clears the mark, which brings «Эрудиты» from 4 back to 3 and level with
    // «Знатоки».
    ASSERT_TRUE(model->setData(model->index(1, q1 + 5), QStringLiteral(""), Qt::EditRole));
    EXPECT_EQ(model->index(0, CResultsModel::kPlaceColumn).data().toString(), "1–2")
        << "equal totals share a place";
    EXPECT_EQ(model->index(1, CResultsModel::kPlaceColumn).data().toString(), "1–2");

    // Exports: CSV read back, and the printable sheet.
    const std::filesystem::path csv = Path("итоги.csv");
    // The path is queued before the click, because the export asks for its file while the click is
    // being handled.
    files.answers.push_back(csv);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("exportCsv")), Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(csv));
    EXPECT_TRUE(files.requests.back().save);
    const std::string text = ReadAll(csv);
    // ASSERT, because substr(3) below throws on a text shorter than three bytes. The BOM is cut
    // off so that the first heading starts at position 0.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << "a BOM for the spreadsheet";
    const std::vector<std::string> rows = Lines(text.substr(3));
    ASSERT_GE(rows.size(), 3u);
    // rfind with position 0 looks only at the start of the string, so a result of 0 means "starts
    // with".
    EXPECT_EQ(rows[0].rfind("Команда;Взято;", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1].rfind("Знатоки;3;", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("Эрудиты;3;", 0), 0u) << rows[2];
    // The marks of questions 1 to 5 in order: disputed, not taken, then three taken. The sixth was
    // cleared above.
    EXPECT_NE(rows[2].find(";?;0;1;1;1;"), std::string::npos) << rows[2];
    const std::filesystem::path pdf = Path("итоги.pdf");
    files.answers.push_back(pdf);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("exportPdf")), Qt::LeftButton);
    EXPECT_EQ(ReadAll(pdf).substr(0, 5), "%PDF-");
    // A file that cannot be written says so and names it.
    files.answers.push_back(Path("нет/такой/папки.csv"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("exportCsv")), Qt::LeftButton);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_NE(messages.boxes.back().text.find("папки.csv"), std::string::npos);
}

// The first part leaves a different trace on each question: an answer and a second Alt+2 for «не
// взят» on the first, a take after the reveal on the second, and a removed third with its answer
// shown. Each of these is looked for after the restart.
TEST_F(TrainingWindow, ATrainingClosedIsContinuedWithEveryMarkAnswerAndItsPlace) {
    StartTraining();
    OpenTraining(package);
    MakeTwoTeams();
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_1, Qt::AltModifier);
    Type(AnswerField(2), QStringLiteral("тикалка"));
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdMarkRemoved));
    Key(Qt::Key_Down, Qt::ControlModifier); // question 3 with its answer shown
    // A copy, not a reference: the session goes away with the window on the next line.
    const TrainingRecord before = Session().Record();
    frame.reset();

    // The same package at another path is the same package.
    const std::filesystem::path moved = Path("переехал.txt");
    std::filesystem::rename(package, moved);
    questions.answers = {true};
    StartTraining();
    OpenTraining(moved);
    ASSERT_EQ(questions.asked.size(), 1u);
    // Both arguments are the present moment, as the training was made in this same run, so the
    // date has no year.
    const std::string day =
        RussianDate(QDateTime::currentSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(questions.asked[0], "Продолжить тренировку от " + day + " (вопрос 3 из 6)?");
    const TrainingRecord& after = Session().Record();
    EXPECT_EQ(after.id, before.id);
    ASSERT_EQ(after.teams.size(), 2u);
    EXPECT_EQ(after.teams[1].name, "Эрудиты");
    EXPECT_EQ(after.marks, before.marks);
    EXPECT_EQ(after.removed, before.removed);
    EXPECT_EQ(after.answers, before.answers);
    // The training takes over the package's new path when it is continued.
    EXPECT_EQ(after.packagePath, moved.string());
    EXPECT_EQ(MarkOf(0, 0), Mark::Taken);
    EXPECT_EQ(MarkOf(1, 0), Mark::NotTaken);
    EXPECT_EQ(MarkOf(1, 1), Mark::Taken);
    EXPECT_TRUE(Session().IsRemoved(2));
    EXPECT_TRUE(QuestionPane()->toPlainText().startsWith("Вопрос 3"));
    EXPECT_TRUE(AnswerPane()->toPlainText().startsWith("Ответ: спуск")) << "shown as kept";
    // Two steps back from question 3 lead to question 1, where «тикалка» was typed.
    Key(Qt::Key_Left, Qt::ControlModifier);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(AnswerField(2)->text(), "тикалка");
    frame.reset();

    // «Нет»: a new training, and the one before is kept.
    questions.answers = {false};
    StartTraining();
    OpenTraining(moved);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(Session().TeamCount(), 1);
    EXPECT_EQ(MarkOf(0, 0), Mark::None);
    ASSERT_NE(Desk().Store(), nullptr);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Plus);
    EXPECT_EQ(MarkOf(0, 0), Mark::Taken) << "«+» for a single team";
    EXPECT_EQ(Score()->text(), "Взято 1 из 1");
    // The refused training and the one begun in its place.
    EXPECT_EQ(Desk().Store()->List().size(), 2u);
}

TEST_F(TrainingWindow, TheTeamsDialogAddsRenamesMovesAndRemovesOnlyWhenAsked) {
    StartTraining();
    OpenTraining(package);
    // One answer for each RemoveCurrent below: the first refuses, the second agrees. The dialog
    // must ask exactly twice to match.
    questions.answers = {false, true};
    OnModal([](QWidget* widget) {
        auto* dialog = qobject_cast<CTeamsDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        QListWidget* list = dialog->List();
        ASSERT_EQ(list->count(), 1);
        EXPECT_FALSE(dialog->findChild<QPushButton*>("teamsRemove")->isEnabled())
            << "a training keeps a team";
        dialog->Add();
        dialog->Add();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->text(), "Команда 3");
        list->item(2)->setText(QStringLiteral("   "));
        EXPECT_EQ(list->item(2)->text(), "Команда 3") << "an empty name keeps the old one";
        list->setCurrentRow(2);
        // The selection follows the moved team, so RemoveCurrent then acts on «Команда 3» and not
        // on the team it changed places with.
        dialog->Move(-1);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(list->item(1)->text(), "Команда 3");
        EXPECT_TRUE(dialog->findChild<QPushButton*>("teamsUp")->isEnabled());
        dialog->RemoveCurrent(); // «Нет»
        EXPECT_EQ(list->count(), 3);
        dialog->RemoveCurrent(); // «Да»
        EXPECT_EQ(list->count(), 2);
        dialog->accept();
    });
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingTeams));
    Idle();
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], "Удалить команду «Команда 3» вместе с её отметками и ответами?");
    ASSERT_EQ(Session().TeamCount(), 2);
    EXPECT_EQ(Session().TeamName(0), "Команда");
    EXPECT_EQ(Session().TeamName(1), "Команда 2");

    // Up to 500 teams; so many get the compact table instead of a field each.
    while (Session().TeamCount() < kMaxTeams - 1) {
        Session().AddTeam();
    }
    OnModal([](QWidget* widget) {
        auto* dialog = qobject_cast<CTeamsDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->Add();
        EXPECT_EQ(dialog->List()->count(), kMaxTeams);
        EXPECT_FALSE(dialog->findChild<QPushButton*>("teamsAdd")->isEnabled());
        // Called directly, past the disabled button: the limit holds in Add itself too.
        dialog->Add();
        EXPECT_EQ(dialog->List()->count(), kMaxTeams);
        dialog->accept();
    });
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingTeams));
    Key(Qt::Key_Right, Qt::ControlModifier);
    auto* table = Find<QTableView>(QStringLiteral("teamAnswersTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->model()->rowCount(), kMaxTeams);
    // With the table in use the separate fields are not there at all, not merely hidden.
    EXPECT_EQ(frame->findChild<QLineEdit*>(QStringLiteral("teamAnswer1")), nullptr);
    // Typed in the table, an answer is the team's as from a field.
    ASSERT_TRUE(table->model()->setData(
        table->model()->index(499, CTeamAnswersModel::kAnswerColumn), QStringLiteral("часы")));
    // Row 499 is the five hundredth team, and its answer belongs to question 0, the one on the
    // screen.
    EXPECT_EQ(Session().Answer(499, 0), "часы");
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(
        table->model()->index(499, CTeamAnswersModel::kMarkColumn).data().toString().toStdString(),
        "взят?");
}

TEST_F(TrainingWindow, EqualAnswersShareTheProposalAndTheReadersDecisionBesideTheJudgesNotes) {
    StartTraining();
    // The package gives the comparison something of each kind: a part in brackets, another
    // accepted form, a remark for the judge and an answer listed as wrong.
    OpenTraining(WritePackage("гашек.txt", {"Вопрос 1.", "Кто написал о бравом солдате?",
                                            "Ответ: (Ярослав) Гашек.", "Зачёт: Гашек Я. По смыслу.",
                                            "Незачёт: Чапек."}));
    OnModal([](QWidget* widget) {
        auto* dialog = qobject_cast<CTeamsDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 3; ++i) {
            dialog->Add();
        }
        dialog->accept();
    });
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingTeams));
    ASSERT_EQ(Session().TeamCount(), 4);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Type(AnswerField(1), QStringLiteral("Ярослав Гашек"));
    QTest::keyClick(AnswerField(1), Qt::Key_Return);
    EXPECT_TRUE(AnswerField(2)->hasFocus()) << "Enter goes on to the next team";
    Type(AnswerField(2), QStringLiteral("Гашик"));
    Type(AnswerField(3), QStringLiteral("гашек, ярослав"));
    Type(AnswerField(4), QStringLiteral("Чапек"));
    Key(Qt::Key_Down, Qt::ControlModifier);
    // «Гашик» is one letter away from the answer, so it is only similar. «гашек, ярослав» differs
    // in word order, case and a comma and is still taken. «Чапек» is named under «Незачёт».
    const struct {
        int field;
        const char* shown;
    } proposed[] = {{1, "взят?"}, {2, "похоже?"}, {3, "взят?"}, {4, "не взят?"}};
    for (const auto& p : proposed) {
        EXPECT_EQ(MarkLabel(p.field)->text().toStdString(), p.shown) << p.field;
    }
    auto* notes = Find<QLabel>(QStringLiteral("judgeNotes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->text().section('\n', 0, 0), "Судье: По смыслу") << notes->text().toStdString();

    // The reader's key on the first team decides for the third, which answered the same.
    Key(Qt::Key_1, Qt::AltModifier);
    // Teams 1 and 3 typed the same words in another order, and that is enough for one key to mark
    // both.
    EXPECT_EQ(MarkOf(0, 0), Mark::Taken);
    EXPECT_EQ(MarkOf(2, 0), Mark::Taken);
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(MarkOf(0, 0), Mark::NotTaken);
    EXPECT_EQ(MarkOf(2, 0), Mark::NotTaken);
    EXPECT_EQ(MarkOf(1, 0), Mark::None) << "the others wait";
    // Only teams 2 and 4 still have proposals, so the confirmation touches just these two.
    Press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(MarkOf(1, 0), Mark::Disputed) << "«похоже» is «спорный»";
    EXPECT_EQ(MarkOf(3, 0), Mark::NotTaken);
    EXPECT_EQ(MarkOf(0, 0), Mark::NotTaken) << "a decision is not undone by the confirmation";
    EXPECT_FALSE(Desk().HasProposals());
}

TEST_F(TrainingWindow, TheListOfTrainingsContinuesDeletesAndExportsOne) {
    StartTraining();
    OpenTraining(package);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Plus);
    Key(Qt::Key_Right, Qt::ControlModifier);
    const std::int64_t first = Session().Record().id;
    ASSERT_NE(first, 0);
    // Another package, another training; the first one stays unfinished.
    const std::filesystem::path other =
        WritePackage("другой.txt", {"Вопрос 1", "Первый?", "Ответ: один"});
    OpenTraining(other);
    Key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_NE(Session().Record().id, first);

    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingList));
    // The command returns with the list open, so no OnModal is needed. The same pointer is used
    // after the list is opened a second time.
    CTrainingsDialog* list = Desk().TrainingsDialog();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Model()->rowCount(), 2);
    EXPECT_EQ(list->Model()->At(1)->id, first) << "newest first";
    EXPECT_EQ(list->Model()->index(1, CTrainingsModel::kPackageColumn).data().toString(),
              "Тренировочный пакет для Halvestine (вопрос 2 из 6)");
    EXPECT_EQ(list->Model()->index(1, CTrainingsModel::kScoreColumn).data().toString(), "1");

    // Its results, exported from the list.
    list->Table()->selectRow(1);
    const std::filesystem::path rating = Path("рейтинг.txt");
    files.answers.push_back(rating);
    list->ExportSelected("rating");
    // One digit for each of the six questions: the first was taken, and the unmarked ones are
    // written as 0.
    EXPECT_EQ(ReadAll(rating), "Команда\t100000\n");

    // Continued: its package moved, so it is asked for.
    const std::filesystem::path moved = Path("нашёлся.txt");
    // Renamed after the training was saved, so the saved path leads nowhere and continuing must
    // ask for the file. The next line queues the answer.
    std::filesystem::rename(package, moved);
    files.answers.push_back(moved);
    list->Table()->selectRow(1);
    list->ContinueSelected();
    Desk().FinishHashing();
    Idle();
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_NE(messages.boxes.back().text.find(package.string()), std::string::npos)
        << "names where it was";
    EXPECT_EQ(Session().Record().id, first);
    EXPECT_EQ(MarkOf(0, 0), Mark::Taken);
    EXPECT_TRUE(QuestionPane()->toPlainText().startsWith("Вопрос 2"));
    EXPECT_TRUE(questions.asked.empty()) << "the training chosen is not asked about again";

    // Deleted after «Да» only.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTrainingList));
    ASSERT_EQ(list->Model()->rowCount(), 2);
    questions.answers = {false, true};
    // Guards the deletion below: row 0 must be the other training, since `first` is the one now
    // open in the window.
    ASSERT_NE(list->Model()->At(0)->id, first);
    list->Table()->selectRow(0);
    list->DeleteSelected();
    EXPECT_EQ(list->Model()->rowCount(), 2);
    list->Table()->selectRow(0);
    list->DeleteSelected();
    ASSERT_EQ(questions.asked.size(), 2u);
    // The question names the package's file, so the reader sees which training is about to go.
    EXPECT_NE(questions.asked[1].find("«другой.txt»"), std::string::npos) << questions.asked[1];
    ASSERT_EQ(list->Model()->rowCount(), 1);
    EXPECT_EQ(list->Model()->At(0)->id, first);
}

TEST_F(TrainingWindow, ADamagedTrainingsFileIsSaidOnceAndANewOneKeepsTheTraining) {
    {
        // Written before the start, so that opening the trainings finds a file that exists but is
        // not a database. The block closes the stream and flushes the text first.
        std::ofstream out(store, std::ios::binary);
        out << "это не база данных, а просто строка текста, которой здесь не место";
    }
    StartTraining();
    // ASSERT, because the next check reads the first box.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_NE(messages.boxes[0].text.find(store.string()), std::string::npos)
        << messages.boxes[0].text;
    OpenTraining(package);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Plus);
    EXPECT_EQ(messages.boxes.size(), 1u) << "said once";
    ASSERT_NE(Desk().Store(), nullptr);
    // The training made after the failure is really stored: the new file lists it with its one
    // team and one take.
    ASSERT_EQ(Desk().Store()->List().size(), 1u);
    EXPECT_EQ(Desk().Store()->List()[0].teamTaken, std::vector<int>{1});
}

TEST(TrainingText, DatesAreWrittenAsASentenceSaysThem) {
    const auto at = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(20, 0)).toSecsSinceEpoch();
    };
    // The year is left out when both dates fall in the same year, however far apart they are: 1
    // January seen on 25 December has none. It is written across a change of year, even when the
    // dates are only ten months apart.
    const struct {
        std::int64_t when;
        std::int64_t now;
        const char* expected;
    } cases[] = {
        {at(2026, 12, 22), at(2026, 12, 25), "22 декабря"},
        {at(2026, 1, 1), at(2026, 12, 25), "1 января"},
        {at(2026, 5, 9), at(2026, 6, 1), "9 мая"},
        {at(2025, 3, 8), at(2026, 1, 2), "8 марта 2025"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RussianDate(c.when, c.now), c.expected);
    }
    // This form takes no present date to compare with, so the year is written out.
    EXPECT_EQ(RussianFullDate(at(2026, 12, 22)), "22 декабря 2026");
}

} // namespace
} // namespace halvestine::test
