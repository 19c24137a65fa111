// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/quiz_settings.h"
#include "tests/ui/frame_fixture.h"
#include "training/training_session.h"
#include "ui/common/qt_text.h"
#include "ui/navigation/outline_dock.h"
#include "ui/navigation/outline_model.h"
#include "ui/navigation/package_search.h"
#include "ui/navigation/recent_menu.h"
#include "ui/navigation/search_bar.h"
#include "ui/players/players_screen.h"
#include "ui/training/training_desk.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeView>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

namespace halvestine::test {
namespace {

// Two tours; the answers carry a comment and sources, so that a word can be looked for in
// each part of a question.
const std::vector<std::string> kToured = {
    "Кубок проверки",
    "",
    "Тур 1",
    "",
    "Вопрос 1.",
    "Композитор оглох, но писал музыку и дальше.",
    "Ответ: Бетховен.",
    "Комментарий: девятая симфония ЗВУЧАЛА без него.",
    "",
    "Вопрос 2.",
    "Что растёт на ёлке?",
    "Ответ: шишки.",
    "Источник: справочник садовода.",
    "",
    "Тур 2",
    "",
    "Вопрос 1.",
    "Этот немец БЕТХОВЕН жил в Вене.",
    "Ответ: да.",
    "",
    "Вопрос 2.",
    "Последний вопрос пакета.",
    "Ответ: конец.",
};

class NavigationTest : public FrameTest {
protected:
    void StartWithPrompts() {
        Start();
        frame->SetPrompts(prompts);
    }

    QString Question() const { return QuestionPane()->toPlainText(); }
    QString Answer() const { return AnswerPane()->toPlainText(); }
    int Position() const {
        const QString status = StatusText()->text(); // «Вопрос 3 из 4»
        return status.section(QLatin1Char(' '), 1, 1).toInt() - 1;
    }

    // The menu «Файл → Последние пакеты», opened as the user opens it.
    QMenu* RecentMenu() const {
        QAction* first = Action(ids::kCmdRecentPackage1);
        for (QObject* owner : first->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(owner)) {
                return menu;
            }
        }
        ADD_FAILURE() << "no recent menu";
        return nullptr;
    }
    // The places shown in the recent menu, each as its text.
    QStringList RecentPlaces() const {
        QMenu* menu = RecentMenu();
        menu->popup(QPoint(0, 0));
        Idle();
        QStringList shown;
        for (int i = 0; i < ids::kRecentPackageCount; ++i) {
            QAction* place = Action(ids::kCmdRecentPackage1 + i);
            if (place->isVisible()) {
                shown << place->text() +
                             (place->isEnabled() ? QString() : QStringLiteral(" [grey]"));
            }
        }
        menu->hide();
        Idle();
        return shown;
    }

    COutlineDock* Outline() const { return Find<COutlineDock>(QStringLiteral("outline")); }
    QTreeView* OutlineView() const { return Find<QTreeView>(QStringLiteral("outlineView")); }
    // The question the outline has selected; -1 for none.
    int OutlineSelected() const {
        const QModelIndex current = OutlineView()->currentIndex();
        return Outline()->Model().QuestionAt(current);
    }
    CSearchBar* SearchBar() const { return Find<CSearchBar>(QStringLiteral("searchBar")); }
    QLineEdit* FindText() const { return Find<QLineEdit>(QStringLiteral("findText")); }
    QString FindStatus() const { return Find<QLabel>(QStringLiteral("findStatus"))->text(); }
    // Types a text into the search box and lets the search run to its end.
    void Search(const QString& text) {
        ASSERT_TRUE(frame->RunCommand(ids::kCmdFind));
        Idle();
        FindText()->setFocus();
        FindText()->setText(text); // keyClicks types ASCII only
        QTest::keyClick(FindText(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !SearchBar()->Search().IsRunning(); }));
        Idle();
    }

    // A drag of these URLs dropped on a widget; whether the widget took it.
    static bool Drop(QWidget& target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPointF at(target.width() / 2.0, target.height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        Idle();
        return drop.isAccepted();
    }
    static QUrl Url(const std::filesystem::path& file) {
        return QUrl::fromLocalFile(QString::fromStdString(file.string()));
    }

    FakePrompts prompts;
};

TEST_F(NavigationTest, RecentPackagesComeNewestFirstEachOnceNumberedAndAtMostTen) {
    StartWithPrompts();
    EXPECT_TRUE(RecentPlaces().isEmpty());
    EXPECT_FALSE(Action(ids::kCmdRecentClear)->isEnabled());
    std::vector<std::filesystem::path> packages;
    for (int i = 1; i <= 12; ++i) {
        packages.push_back(WritePackage("p" + std::to_string(i) + "&.txt",
                                        {"Вопрос 1.", "Текст " + std::to_string(i), "Ответ: да."}));
    }
    Open(packages[0]);
    Open(packages[1]);
    Open(packages[0]); // opened again: back to the front, not twice
    const QString dirPath = QString::fromStdString(dir.path().toStdString());
    EXPECT_EQ(RecentPlaces(),
              (QStringList{"&1 " + dirPath + "/p1&&.txt", "&2 " + dirPath + "/p2&&.txt"}));
    for (const auto& file : packages) {
        Open(file);
    }
    const QStringList places = RecentPlaces();
    ASSERT_EQ(places.size(), ids::kRecentPackageCount);
    EXPECT_EQ(places.front(), "&1 " + dirPath + "/p12&&.txt");
    EXPECT_EQ(places.back(), "1&0 " + dirPath + "/p3&&.txt");

    // Kept in the settings file at once, whatever is saved at the exit.
    QuizSettings kept;
    LoadSettings(kept, settingsFile);
    ASSERT_EQ(kept.RecentPackages.size(), kMaxRecentPackages);
    EXPECT_EQ(kept.RecentPackages.front(), packages[11].string());

    // A place opens its package.
    Open(packages[5]);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdRecentPackage1 + 3)); // p10
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("p10&.txt")));
    EXPECT_EQ(RecentPlaces().front(), "&1 " + dirPath + "/p10&&.txt");

    ASSERT_TRUE(frame->RunCommand(ids::kCmdRecentClear));
    EXPECT_TRUE(RecentPlaces().isEmpty());
    LoadSettings(kept, settingsFile);
    EXPECT_TRUE(kept.RecentPackages.empty());
}

TEST_F(NavigationTest, AMissingPackageIsGreyAndChoosingItOffersToRemoveIt) {
    StartWithPrompts();
    const auto gone = WritePackage("gone.txt", {"Вопрос 1.", "а", "Ответ: б"});
    const auto kept = WritePackage("kept.txt", {"Вопрос 1.", "в", "Ответ: г"});
    Open(gone);
    Open(kept);
    std::filesystem::remove(gone);
    const QStringList places = RecentPlaces();
    ASSERT_EQ(places.size(), 2);
    EXPECT_FALSE(places[0].endsWith(" [grey]"));
    EXPECT_TRUE(places[1].endsWith(" [grey]"));
    EXPECT_FALSE(frame->RunCommand(ids::kCmdRecentPackage1 + 1)); // greyed

    // Chosen by its number in the open menu: the user is asked, says no, then yes.
    for (const bool remove : {false, true}) {
        prompts.yesNoAnswers.push_back(remove);
        QMenu* menu = RecentMenu();
        menu->popup(QPoint(0, 0));
        Idle();
        QTest::keyClick(menu, Qt::Key_2);
        Idle();
        ASSERT_FALSE(prompts.questions.empty());
        EXPECT_EQ(prompts.questions.back(),
                  "Файла «" + gone.string() +
                      "» больше нет на прежнем месте.\nУбрать его из списка последних пакетов?");
        EXPECT_EQ(RecentPlaces().size(), remove ? 1 : 2);
    }
    EXPECT_EQ(prompts.questions.size(), 2u);
    QuizSettings settings;
    LoadSettings(settings, settingsFile);
    EXPECT_EQ(settings.RecentPackages, std::vector<std::string>{kept.string()});
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(NavigationTest, TheLastPackageReopensAtItsQuestionOnlyWhenTheSettingSaysSo) {
    const auto file = WritePackage("last.txt", kToured);
    for (const int reopen : {0, 1}) {
        QuizSettings settings;
        settings.ReopenLast = reopen;
        settings.RecentPackages = {file.string()};
        settings.RecentPosition = 2;
        WriteSettings(settings);
        StartWithPrompts();
        frame->ReopenLastPackage();
        Idle();
        if (reopen == 0) {
            EXPECT_EQ(frame->windowTitle(), "Halvestine");
            continue;
        }
        EXPECT_TRUE(Question().contains("БЕТХОВЕН")) << Question().toStdString();
        EXPECT_EQ(Answer(), "");
        EXPECT_EQ(StatusText()->text(), "Вопрос 3 из 4");
        // Where it stands now is kept at the end of the run for the next start.
        ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
        frame->close();
        frame.reset();
        QuizSettings after;
        LoadSettings(after, settingsFile);
        EXPECT_EQ(after.RecentPosition, 3);
    }
    // A package whose file is gone opens nothing and says nothing at start.
    std::filesystem::remove(file);
    StartWithPrompts();
    frame->ReopenLastPackage();
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(NavigationTest, AFileDroppedOnEitherWindowOpensTheFirstOfThem) {
    StartWithPrompts();
    const auto one = WritePackage("one.txt", {"Вопрос 1.", "Первый", "Ответ: 1"});
    const auto two = WritePackage("two.txt", {"Вопрос 1.", "Второй", "Ответ: 2"});
    ASSERT_TRUE(Drop(*frame, {Url(one)}));
    EXPECT_TRUE(frame->windowTitle().endsWith("one.txt"));
    EXPECT_TRUE(messages.boxes.empty());

    ASSERT_TRUE(frame->RunCommand(ids::kCmdPlayersScreen));
    Idle();
    CPlayersScreen* players = frame->findChild<CPlayersScreen*>();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* screen = qobject_cast<CPlayersScreen*>(top)) {
            players = screen;
        }
    }
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(Drop(*players, {Url(two), Url(one)}));
    EXPECT_TRUE(frame->windowTitle().endsWith("two.txt"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Перетащено несколько файлов; открыт "
                                                         "первый из них: «" +
                                                         two.string() + "»."});
    // A drop on the question pane reaches the window too; a web address is not taken.
    ASSERT_TRUE(Drop(*QuestionPane()->viewport(), {Url(one)}));
    EXPECT_TRUE(frame->windowTitle().endsWith("one.txt"));
    EXPECT_FALSE(Drop(*frame, {QUrl(QStringLiteral("https://example.org/p.txt"))}));
    EXPECT_TRUE(frame->windowTitle().endsWith("one.txt"));
    // A folder is refused as «Открыть…» refuses it.
    messages.boxes.clear();
    ASSERT_TRUE(Drop(*frame, {Url(dir.path().toStdString())}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_NE(messages.boxes[0].text.find("это папка"), std::string::npos);
}

TEST_F(NavigationTest, GoToTakesNumbersAndToursShowsTheQuestionAloneAndStopsTheTimer) {
    StartWithPrompts();
    EXPECT_FALSE(Action(ids::kCmdGoToQuestion)->isEnabled()); // no package yet
    Open(WritePackage("toured.txt", kToured));
    Idle();
    ASSERT_TRUE(Action(ids::kCmdGoToQuestion)->isEnabled());
    ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
    struct Case {
        const char* typed;
        int position;        // -1: refused
        const char* message; // the box of a refusal
    };
    const Case cases[] = {
        {"2", 1, ""},
        {"2/1", 2, ""},
        {"1 2", 1, ""},
        {"1", 0, ""}, // in the current tour
        {"3/1", -1, "В пакете нет тура 3: туров в нём 2."},
        {"1/5", -1, "В туре 1 нет вопроса с номером 5."},
        {"9", -1, "В пакете нет вопроса с номером 9."},
        {"вопрос", -1, "«вопрос» — не номер вопроса."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.boxes.clear();
        prompts.texts.clear();
        // The timer runs and the answer is shown before going.
        ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
        ASSERT_TRUE(frame->RunCommand(ids::kCmdAnswer));
        const int before = Position();
        prompts.textAnswers = {std::string(c.typed)}; // then cancelled
        ASSERT_TRUE(frame->RunCommand(ids::kCmdGoToQuestion));
        Idle();
        if (c.position < 0) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text.substr(0, std::string(c.message).size()), c.message);
            // Asked again with the slip, so it can be mended.
            ASSERT_EQ(prompts.texts.size(), 2u);
            EXPECT_EQ(prompts.texts[1].initial, c.typed);
            EXPECT_EQ(Position(), before);
            ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStop));
            continue;
        }
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_EQ(prompts.texts[0].title, "К вопросу");
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(Answer(), "");
        EXPECT_EQ(StepButton()->text(), "Ответ");
        EXPECT_FALSE(Tick()->isActive());
        EXPECT_EQ(TimerButton()->text(), "Старт");
    }
    EXPECT_TRUE(sounds.played.empty()); // stopped by hand: no signal
}

TEST_F(NavigationTest, TheOutlineFollowsTheQuizAndTakesItWhereTheReaderChooses) {
    StartWithPrompts();
    ASSERT_TRUE(Outline()->isHidden()); // off until asked for
    ASSERT_TRUE(frame->RunCommand(ids::kCmdViewOutline));
    Idle();
    ASSERT_FALSE(Outline()->isHidden());
    EXPECT_TRUE(Action(ids::kCmdViewOutline)->isChecked());
    Open(WritePackage("toured.txt", kToured));
    const COutlineModel& model = Outline()->Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), "Тур 1");
    EXPECT_EQ(model.index(1, 0).data().toString(), "Тур 2");
    ASSERT_EQ(model.rowCount(model.index(0, 0)), 2);
    EXPECT_EQ(model.index(0, 0, model.index(1, 0)).data().toString(),
              "1. Этот немец БЕТХОВЕН жил в Вене.");
    EXPECT_EQ(OutlineSelected(), -1); // the introduction

    // The quiz moves: the outline follows.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
        EXPECT_EQ(OutlineSelected(), step);
    }
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPreviousQuestion));
    EXPECT_EQ(OutlineSelected(), 1);

    // The reader chooses: the quiz follows, the answer hidden; Enter and a click alike.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdAnswer));
    OutlineView()->setFocus();
    OutlineView()->setCurrentIndex(model.index(1, 0, model.index(1, 0)));
    QTest::keyClick(OutlineView(), Qt::Key_Return);
    Idle();
    EXPECT_EQ(Position(), 3);
    EXPECT_EQ(Answer(), "");
    EXPECT_TRUE(Question().contains("Последний вопрос"));
    const QModelIndex first = model.index(0, 0, model.index(0, 0));
    QTest::mouseClick(OutlineView()->viewport(), Qt::LeftButton, {},
                      OutlineView()->visualRect(first).center());
    Idle();
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(OutlineSelected(), 0);
    // A tour's row goes nowhere.
    QTest::mouseClick(OutlineView()->viewport(), Qt::LeftButton, {},
                      OutlineView()->visualRect(model.index(1, 0)).center());
    Idle();
    EXPECT_EQ(Position(), 0);

    // Its state and width are kept for the next run.
    Outline()->resize(260, Outline()->height());
    frame->close();
    ASSERT_TRUE(frame->SaveSettingsAtExit());
    QuizSettings kept;
    LoadSettings(kept, settingsFile);
    EXPECT_EQ(kept.Outline, 1);
    EXPECT_GT(kept.OutlineWidth, 0);
    frame.reset();
    Start();
    EXPECT_FALSE(Outline()->isHidden());
}

TEST_F(NavigationTest, TheOutlineShowsTheTrainingsMarksAndFollowsThem) {
    StartWithPrompts();
    const COutlineModel& model = Outline()->Model();
    EXPECT_EQ(model.columnCount(), 1); // no training, no column
    Open(WritePackage("toured.txt", kToured));
    // The package's training begins once the package is known by its bytes.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->Training().Session() != nullptr; }));
    TrainingSession& session = *frame->Training().Session();
    ASSERT_EQ(model.columnCount(), 2);
    // The tree made anew for the column is open as before, the question shown selected.
    EXPECT_TRUE(OutlineView()->isExpanded(model.index(0, 0)));
    EXPECT_TRUE(OutlineView()->isExpanded(model.index(1, 0)));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
    frame->Training().SessionChanged(&session); // told again, as by a training taken up
    EXPECT_EQ(OutlineSelected(), 1);
    EXPECT_TRUE(OutlineView()->isExpanded(model.index(1, 0)));
    ASSERT_EQ(session.AddTeam("Вторая"), 1);
    session.SetMark(0, 0, Mark::Taken);
    session.SetMark(1, 0, Mark::NotTaken);
    session.SetMark(1, 1, Mark::Disputed);
    session.SetRemoved(3, true);
    const auto marks = [&](int question) {
        return model.IndexOf(question).siblingAtColumn(1).data().toString();
    };
    EXPECT_EQ(marks(0), "+−");
    EXPECT_EQ(marks(1), "·?");
    EXPECT_EQ(marks(2), "··");
    EXPECT_EQ(marks(3), "снят");
    // A mark set in the training reaches its row at once.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    session.SetMark(0, 2, Mark::Taken);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(model.QuestionAt(changed[0][0].value<QModelIndex>()), 2);
    EXPECT_EQ(marks(2), "+·");
    // The teams change: the rows of both tours are told.
    changed.clear();
    session.RemoveTeam(1);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(marks(0), "+");
    // Another package, another training: the marks are its own.
    Open(WritePackage("other.txt", {"Вопрос 1.", "а", "Ответ: б"}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const TrainingSession* other = frame->Training().Session();
        return other != nullptr && other->QuestionCount() == 1;
    }));
    EXPECT_EQ(marks(0), "·");
}

TEST_F(NavigationTest, SearchFindsEachPartAndNeverShowsAnAnswer) {
    StartWithPrompts();
    Open(WritePackage("toured.txt", kToured));
    struct Case {
        const char* text;
        std::vector<std::string> statuses; // each hit as F3 reaches it, from the first
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"бетховен", {"1 из 2: в ответе к вопросу 1", "2 из 2: в вопросе 1"}, {0, 2}},
        {"звучала", {"1 из 1: в комментарии к вопросу 1"}, {0}},
        {"САДОВОД", {"1 из 1: в источниках к вопросу 2"}, {1}},
        {"елке", {"1 из 1: в вопросе 2"}, {1}}, // е finds ё
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each search starts at the first question.
        prompts.textAnswers = {std::string("1/1")};
        ASSERT_TRUE(frame->RunCommand(ids::kCmdGoToQuestion));
        ASSERT_EQ(Position(), 0);
        Search(QString::fromUtf8(c.text));
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(frame->RunCommand(ids::kCmdFindNext));
                Idle();
            }
            EXPECT_EQ(FindStatus().toStdString(), c.statuses[i]);
            EXPECT_EQ(Position(), c.positions[i]);
            EXPECT_EQ(Answer(), "");
            EXPECT_EQ(StepButton()->text(), "Ответ");
        }
        // Round the package: after the last hit the first again, before it the last.
        ASSERT_TRUE(frame->RunCommand(ids::kCmdFindNext));
        EXPECT_EQ(FindStatus().toStdString(), c.statuses.front());
        ASSERT_TRUE(frame->RunCommand(ids::kCmdFindPrevious));
        EXPECT_EQ(FindStatus().toStdString(), c.statuses.back());
        EXPECT_EQ(Answer(), "");
    }
    // The list of every hit names each with its question's first words, never its answer's;
    // Down in the box opens it, a row chosen goes there.
    Search(QStringLiteral("бетховен"));
    FindText()->setFocus();
    QTest::keyClick(FindText(), Qt::Key_Down);
    Idle();
    QListView& hits = SearchBar()->HitList();
    ASSERT_TRUE(hits.isVisible());
    ASSERT_EQ(hits.model()->rowCount(), 2);
    EXPECT_EQ(hits.model()->index(0, 0).data().toString(),
              "в ответе к вопросу 1: Композитор оглох, но писал музыку и дальше.");
    EXPECT_EQ(hits.model()->index(1, 0).data().toString(),
              "в вопросе 1: Этот немец БЕТХОВЕН жил в Вене.");
    // The search began at the question shown, the second: its first hit is the one after.
    EXPECT_EQ(Position(), 2);
    EXPECT_EQ(hits.currentIndex().row(), 1);
    QTest::mouseClick(hits.viewport(), Qt::LeftButton, {},
                      hits.visualRect(hits.model()->index(0, 0)).center());
    Idle();
    EXPECT_FALSE(hits.isVisible());
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(FindStatus(), "1 из 2: в ответе к вопросу 1");
    EXPECT_EQ(Answer(), "");

    // Nothing found says so.
    Search(QStringLiteral("ничегошеньки"));
    EXPECT_EQ(FindStatus(), "Не найдено");
}

TEST_F(NavigationTest, HitsAreMarkedInThePaneAndEscClosesTheBar) {
    StartWithPrompts();
    Open(WritePackage("toured.txt", kToured));
    Search(QStringLiteral("вопрос"));
    // «Вопрос 1.» and none in the answer: the question's heading is marked.
    const QList<QTextEdit::ExtraSelection> marks = QuestionPane()->extraSelections();
    ASSERT_FALSE(marks.isEmpty());
    for (const QTextEdit::ExtraSelection& mark : marks) {
        EXPECT_EQ(mark.cursor.selectedText().toLower(), "вопрос");
    }
    // The answer revealed is marked too.
    Search(QStringLiteral("шишки"));
    EXPECT_TRUE(QuestionPane()->extraSelections().isEmpty());
    ASSERT_TRUE(frame->RunCommand(ids::kCmdAnswer));
    ASSERT_EQ(AnswerPane()->extraSelections().size(), 1);
    EXPECT_EQ(AnswerPane()->extraSelections()[0].cursor.selectedText(), "шишки");
    // Esc in the box closes the bar and takes the marks away; the timer's Esc is untouched.
    FindText()->setFocus();
    QTest::keyClick(FindText(), Qt::Key_Escape);
    Idle();
    EXPECT_TRUE(SearchBar()->isHidden());
    EXPECT_TRUE(AnswerPane()->extraSelections().isEmpty());
}

TEST_F(NavigationTest, EscStopsASearchMidwayAndKeepsWhatItFound) {
    StartWithPrompts();
    std::vector<std::string> lines;
    for (int i = 1; i <= 60000; ++i) {
        lines.push_back("Вопрос " + std::to_string(i) + ".");
        lines.push_back("Текст про кота номер " + std::to_string(i));
        lines.push_back("Ответ: кот.");
    }
    Open(WritePackage("large.txt", lines));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdFind));
    FindText()->setText(QStringLiteral("кот"));
    QTest::keyClick(FindText(), Qt::Key_Return);
    CPackageSearch& search = SearchBar()->Search();
    // The first hit is shown after the first slice, long before the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.HitCount() > 0; }));
    EXPECT_TRUE(search.IsRunning());
    EXPECT_FALSE(Find<QProgressBar>(QStringLiteral("findProgress"))->isHidden());
    EXPECT_EQ(Position(), 0);
    QTest::keyClick(FindText(), Qt::Key_Escape);
    Idle();
    EXPECT_FALSE(search.IsRunning());
    EXPECT_LT(search.Done(), search.Total());
    const int found = search.HitCount();
    EXPECT_GT(found, 0);
    Idle(50);
    EXPECT_EQ(search.HitCount(), found); // stopped means stopped
    EXPECT_TRUE(FindStatus().endsWith("Поиск остановлен")) << FindStatus().toStdString();
    EXPECT_FALSE(SearchBar()->isHidden()); // the first Esc stops, the next closes
    EXPECT_TRUE(Find<QProgressBar>(QStringLiteral("findProgress"))->isHidden());
    // Going on finds the rest: F3 moves through what was found.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdFindNext));
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Answer(), "");
}

} // namespace
} // namespace halvestine::test
