// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The players' screen beside the real main window: what it shows of each question, that an
// answer reaches it only after the reader reveals it, the font that fits, the clock, its keys
// and its place in the settings file.

#include "frame_fixture.h"

#include "resources/accelerators.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/quiz_settings.h"
#include "ui/common/contrast.h"
#include "ui/common/qt_text.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/question_view.h"
#include "ui/main_window/timer_progress.h"
#include "ui/players/fitted_column.h"
#include "ui/players/phase_clock.h"
#include "ui/players/players_screen.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <map>

namespace halvestine::test {
namespace {

// Words that stand in the answers of the package below and nowhere in its questions.
const QStringList kAnswerWords = {"Толстой", "Четыре", "карта", "Пётр Тестов", "энциклопедия"};

class PlayersTest : public FrameTest {
protected:
    std::filesystem::path WriteQuizPackage() {
        QImage map(40, 20, QImage::Format_RGB32);
        map.fill(Qt::darkGreen);
        EXPECT_TRUE(map.save(QString::fromStdString(Path("map.png").string())));
        return WritePackage("quiz.txt", {"Тренировка с раздаткой",
                                         "",
                                         "Тур 1",
                                         "",
                                         "Вопрос 1.",
                                         "[Ведущему: читать медленно]",
                                         "Кто написал «Войну и мир»?",
                                         "Ответ: Толстой.",
                                         "Зачёт: Лев Николаевич.",
                                         "Комментарий: роман вышел в 1869 году.",
                                         "Источник: энциклопедия.",
                                         "Автор: Пётр Тестов.",
                                         "",
                                         "Вопрос 2 (дуплет).",
                                         "1. Сколько будет дважды два?",
                                         "2. А трижды три?",
                                         "Ответ: 1. Четыре. 2. Девять.",
                                         "",
                                         "Вопрос 3.",
                                         "[Раздаточный материал: Ночь, улица, фонарь, аптека.]",
                                         "(pic: map.png)",
                                         "(pic: missing.png)",
                                         "Что на рисунке?",
                                         "Ответ: карта."});
    }

    CPlayersScreen* Players() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* players = qobject_cast<CPlayersScreen*>(top)) {
                return players;
            }
        }
        ADD_FAILURE() << "no players' screen";
        return nullptr;
    }
    CFittedColumn* Column(const char* name) const {
        auto* column = Players()->findChild<CFittedColumn*>(QLatin1String(name));
        EXPECT_NE(column, nullptr) << name;
        return column;
    }
    // The texts a column shows, from the top down, one line break between them.
    QString Shown(const char* column) const {
        QList<QLabel*> labels = Column(column)->findChildren<QLabel*>(QStringLiteral("fittedText"));
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        QStringList texts;
        for (QLabel* label : labels) {
            if (!label->isHidden() && !Column(column)->isHidden()) {
                texts << label->text();
            }
        }
        return texts.join(QLatin1Char('\n'));
    }
    // Everything the players' screen shows in text.
    QString AllShown() const {
        QStringList texts;
        for (const QLabel* label : Players()->findChildren<QLabel*>()) {
            const QWidget* column = label->parentWidget();
            if (!label->isHidden() && !column->isHidden()) {
                texts << label->text();
            }
        }
        return texts.join(QLatin1Char('\n'));
    }

    // Before the reader sees an answer in the answer pane, the players see none.
    void ExpectNoAnswerBeforeTheReveal() const {
        if (!AnswerPane()->toPlainText().isEmpty()) {
            return;
        }
        EXPECT_TRUE(Column("playersAnswer")->isHidden());
        const QString shown = AllShown();
        for (const QString& word : kAnswerWords) {
            EXPECT_FALSE(shown.contains(word))
                << word.toStdString() << " in " << shown.toStdString();
        }
    }

    // Runs a command as the reader does, and checks the players' screen after it.
    void Run(int command) {
        EXPECT_TRUE(frame->RunCommand(command)) << command;
        Idle();
        ExpectNoAnswerBeforeTheReveal();
    }

    void StartWith(const QuizSettings& settings) {
        WriteSettings(settings);
        Start();
        Open(WriteQuizPackage());
        ExpectNoAnswerBeforeTheReveal();
    }

    // The reader turns «Показывать ответ на экране игроков» over in the options sheet.
    void FlipPlayersAnswerInTheOptions() {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* tabs = dialog->findChild<QTabBar*>();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            auto* box = dialog->findChild<QCheckBox*>(QString::number(ids::kIdcPlayersAnswer));
            if (box != nullptr) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                QTest::mouseClick(
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            }
            EXPECT_NE(box, nullptr);
            // Never left open: the test would wait for it for ever.
            dialog->reject();
        });
        Run(ids::kCmdOptions);
    }

    CPhaseClock* Clock() const {
        auto* clock = Players()->findChild<CPhaseClock*>(QStringLiteral("playersClock"));
        EXPECT_NE(clock, nullptr);
        return clock;
    }
    // The text of one of the clock's lines.
    QString ClockText(const char* line) const {
        auto* column = Clock()->findChild<CFittedColumn*>(QLatin1String(line));
        const QList<QLabel*> labels = column->findChildren<QLabel*>();
        return labels.isEmpty() ? QString() : labels.front()->text();
    }

    // As many seconds of the frame's one-second timer, at once.
    void Pass(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            QMetaObject::invokeMethod(Tick(), "timeout", Qt::DirectConnection);
        }
        ExpectNoAnswerBeforeTheReveal();
    }
};

// ---- What the players see of each question ------------------------------------------

struct RunCase {
    const char* name;
    int playersAnswer; // the setting
    bool openFirst;    // the screen open from the start, or only at the end
};

class PlayersRun : public PlayersTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PlayersRun, ShowsEachQuestionAndItsAnswerOnlyAfterTheReveal) {
    QuizSettings settings;
    settings.PlayersAnswer = GetParam().playersAnswer;
    StartWith(settings);
    if (GetParam().openFirst) {
        Run(ids::kCmdPlayersScreen);
        EXPECT_TRUE(Players()->isVisible());
    }
    // The introduction, without a heading.
    EXPECT_EQ(Shown("playersHeading"), "");
    EXPECT_EQ(Shown("playersQuestion"), "Тренировка с раздаткой");

    struct Expected {
        const char* heading;
        const char* question; // the texts of the question column
        const char* answer;   // after the reveal, with the setting on
    };
    const Expected questions[] = {
        {"Тур 1 · Вопрос 1", "Кто написал «Войну и мир»?",
         "Ответ: Толстой.\nЗачёт: Лев Николаевич.\nКомментарий: роман вышел в 1869 году."},
        {"Тур 1 · Вопрос 2 · Дуплет", "1. Сколько будет дважды два?\n2. А трижды три?",
         "Ответ: 1. Четыре. 2. Девять."},
        {"Тур 1 · Вопрос 3",
         "Раздаточный материал\nНочь, улица, фонарь, аптека.\nКартинка «missing.png» не "
         "найдена рядом с пакетом\nЧто на рисунке?",
         "Ответ: карта."},
    };
    for (const Expected& q : questions) {
        SCOPED_TRACE(q.heading);
        Run(ids::kCmdStep);
        EXPECT_EQ(Shown("playersHeading"), QString::fromUtf8(q.heading));
        EXPECT_EQ(Shown("playersQuestion"), QString::fromUtf8(q.question));
        EXPECT_TRUE(Column("playersAnswer")->isHidden());
        // The reader's pane keeps the whole question, notes included.
        EXPECT_TRUE(QuestionPane()->toPlainText().contains(
            QString::fromUtf8(q.heading).section(QStringLiteral(" · "), 1, 1)));

        Run(ids::kCmdStep);
        ASSERT_FALSE(AnswerPane()->toPlainText().isEmpty());
        if (GetParam().playersAnswer != 0) {
            EXPECT_FALSE(Column("playersAnswer")->isHidden());
            EXPECT_EQ(Shown("playersAnswer"), QString::fromUtf8(q.answer));
        } else {
            EXPECT_TRUE(Column("playersAnswer")->isHidden());
            EXPECT_FALSE(AllShown().contains(QStringLiteral("Ответ")));
        }
        EXPECT_FALSE(AllShown().contains(QStringLiteral("Источник")));
        EXPECT_FALSE(AllShown().contains(QStringLiteral("Тестов")));
    }
    if (!GetParam().openFirst) {
        Run(ids::kCmdPlayersScreen);
        EXPECT_EQ(Shown("playersHeading"), "Тур 1 · Вопрос 3");
    }
    // Back to a question: its answer is gone until it is revealed again.
    Run(ids::kCmdPreviousQuestion);
    EXPECT_EQ(Shown("playersHeading"), QStringLiteral("Тур 1 · Вопрос 2 · Дуплет"));
    EXPECT_TRUE(Column("playersAnswer")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Settings, PlayersRun,
                         ::testing::Values(RunCase{"AnswerShownOpenFromTheStart", 1, true},
                                           RunCase{"AnswerShownOpenedAtTheEnd", 1, false},
                                           RunCase{"AnswerKeptFromThePlayers", 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayersTest, TheSettingTakesTheRevealedAnswerAwayAndBringsItBack) {
    StartWith(QuizSettings());
    Run(ids::kCmdPlayersScreen);
    Run(ids::kCmdStep);
    Run(ids::kCmdAnswer);
    EXPECT_TRUE(Shown("playersAnswer").startsWith("Ответ: Толстой."));
    FlipPlayersAnswerInTheOptions();
    EXPECT_TRUE(Column("playersAnswer")->isHidden());
    EXPECT_FALSE(AllShown().contains(QStringLiteral("Толстой")));
    FlipPlayersAnswerInTheOptions();
    EXPECT_TRUE(Shown("playersAnswer").startsWith("Ответ: Толстой."));
    // With the setting on again, the next question still waits for its reveal.
    Run(ids::kCmdStep);
    EXPECT_TRUE(Column("playersAnswer")->isHidden());
}

TEST_F(PlayersTest, HostNotesStayInTheReadersPaneInGreyItalicsOnly) {
    StartWith(QuizSettings());
    Run(ids::kCmdStep);
    EXPECT_FALSE(AllShown().contains(QStringLiteral("Ведущему")));
    EXPECT_FALSE(AllShown().contains(QStringLiteral("медленно")));

    const QString reader = QuestionPane()->toPlainText();
    const int at = reader.indexOf(QStringLiteral("[Ведущему: читать медленно]"));
    ASSERT_GE(at, 0) << reader.toStdString();
    QTextCursor note(QuestionPane()->document());
    note.setPosition(at + 2);
    EXPECT_TRUE(note.charFormat().fontItalic());
    // Set apart from the text, and readable against the pane at 4.5:1 at the least.
    const QColor grey = note.charFormat().foreground().color();
    const QPalette colours = QuestionPane()->palette();
    EXPECT_NE(grey, colours.color(QPalette::Text));
    EXPECT_GE(ContrastRatio(grey, colours.color(QPalette::Base)), 4.5);
    QTextCursor text(QuestionPane()->document());
    text.setPosition(reader.indexOf(QStringLiteral("Кто написал")) + 2);
    EXPECT_FALSE(text.charFormat().fontItalic());
}

TEST_F(PlayersTest, AHandoutIsFramedInBothWindowsAndAPictureBesideThePackageShown) {
    StartWith(QuizSettings());
    Run(ids::kCmdPlayersScreen);
    for (int i = 0; i < 5; ++i) {
        Run(ids::kCmdStep);
    }
    ASSERT_EQ(Shown("playersHeading"), "Тур 1 · Вопрос 3");
    const QList<QFrame*> frames = Column("playersQuestion")->findChildren<QFrame*>("handout");
    ASSERT_EQ(frames.size(), 1);
    const QList<QLabel*> pictures = Column("playersQuestion")->findChildren<QLabel*>("picture");
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_FALSE(pictures[0]->pixmap().isNull());
    // The title and the handout's text lie inside its frame; the picture and the question
    // after it below the frame.
    for (QLabel* label : Column("playersQuestion")->findChildren<QLabel*>()) {
        const bool inside = label->text() == "Раздаточный материал" ||
                            label->text() == "Ночь, улица, фонарь, аптека.";
        EXPECT_EQ(frames[0]->geometry().contains(label->geometry()), inside)
            << label->text().toStdString();
    }
    EXPECT_LT(frames[0]->geometry().bottom(), pictures[0]->geometry().top());

    // The picture not found is said in a smaller line than the text's.
    const QString missing = QStringLiteral("Картинка «missing.png» не найдена рядом с пакетом");
    for (QLabel* label : Column("playersQuestion")->findChildren<QLabel*>("fittedText")) {
        if (label->text() == missing) {
            EXPECT_LT(label->font().pixelSize(), pictures[0]
                                                     ->parentWidget()
                                                     ->findChildren<QLabel*>("fittedText")
                                                     .back()
                                                     ->font()
                                                     .pixelSize());
        }
    }

    // The reader's pane: the title and the text on lines of their own, the title in bold; the
    // picture itself, and the one not found said in a smaller line.
    const QString reader = QuestionPane()->toPlainText();
    EXPECT_TRUE(reader.contains(QStringLiteral("Вопрос 3.\nРаздаточный материал\nНочь, улица, "
                                               "фонарь, аптека.\n\uFFFC\n") +
                                missing + QStringLiteral("\nЧто на рисунке?")))
        << reader.toStdString();
    QTextCursor picture(QuestionPane()->document());
    picture.setPosition(reader.indexOf(QChar(0xFFFC)) + 1);
    ASSERT_TRUE(picture.charFormat().isImageFormat());
    EXPECT_FALSE(QuestionPane()
                     ->document()
                     ->resource(QTextDocument::ImageResource,
                                QUrl(picture.charFormat().toImageFormat().name()))
                     .value<QImage>()
                     .isNull());
    QTextCursor said(QuestionPane()->document());
    said.setPosition(reader.indexOf(missing) + 2);
    EXPECT_LT(said.charFormat().fontPointSize(), QuestionPane()->font().pointSizeF());
    const QTextBlock title =
        QuestionPane()->document()->findBlock(reader.indexOf(QStringLiteral("Раздаточный")));
    EXPECT_EQ(title.text(), "Раздаточный материал");
    EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(title.blockFormat().background(), title.next().next().blockFormat().background());
    EXPECT_EQ(title.blockFormat().background(), title.next().blockFormat().background());
}

// A picture named in the introduction is looked for beside the package shown: not in the
// working folder, and not beside the package whose question was shown before it.
struct IntroductionPictureCase {
    const char* name;
    bool questionOfAnotherPackageFirst;
};

class IntroductionPicture : public PlayersTest,
                            public ::testing::WithParamInterface<IntroductionPictureCase> {
protected:
    // A package in a folder of its own beside a picture "plan.png" of `size`.
    std::filesystem::path WritePackageWithPicture(const std::string& folder, QSize size,
                                                  const std::vector<std::string>& lines) {
        std::filesystem::create_directory(Path(folder));
        QImage plan(size, QImage::Format_RGB32);
        plan.fill(Qt::darkBlue);
        EXPECT_TRUE(plan.save(QString::fromStdString(Path(folder + "/plan.png").string())));
        return WritePackage(folder + "/package.txt", lines);
    }
};

TEST_P(IntroductionPicture, IsFoundBesideThePackageShown) {
    Start();
    Run(ids::kCmdPlayersScreen);
    if (GetParam().questionOfAnotherPackageFirst) {
        // A tall picture of the same name beside the package before.
        Open(WritePackageWithPicture("before", {20, 60},
                                     {"Вопрос 1.", "(pic: plan.png)", "Где это?", "Ответ: тут."}));
        Run(ids::kCmdStep);
        ASSERT_EQ(Shown("playersHeading"), "Вопрос 1");
    }
    ASSERT_FALSE(std::filesystem::exists("plan.png")) << "a picture in the working folder";
    Open(WritePackageWithPicture("shown", {60, 20},
                                 {"Перед игрой посмотрите на план зала.", "(pic: plan.png)", "",
                                  "Вопрос 1.", "Кто?", "Ответ: мы."}));
    ASSERT_EQ(Shown("playersQuestion"), "Перед игрой посмотрите на план зала.");
    const QList<QLabel*> pictures = Column("playersQuestion")->findChildren<QLabel*>("picture");
    ASSERT_EQ(pictures.size(), 1);
    const QPixmap shown = pictures[0]->pixmap();
    ASSERT_FALSE(shown.isNull()) << pictures[0]->text().toStdString();
    EXPECT_GT(shown.width(), shown.height()); // the wide one beside the package shown
}

INSTANTIATE_TEST_SUITE_P(Packages, IntroductionPicture,
                         ::testing::Values(IntroductionPictureCase{"FirstPackageOfTheRun", false},
                                           IntroductionPictureCase{"AfterAQuestionOfAnotherPackage",
                                                                   true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The lines the players see of an answer: a source or author field is left out up to the
// next field they may see, whichever form of its label the package writes.
TEST(AnswerForPlayers, LeavesOutTheSourcesAndAuthorsInEveryFormOfTheirLabels) {
    struct Case {
        const char* name;
        const char* answer;
        const char* shown;
    };
    const Case cases[] = {
        {"SourceAsTheProgramWritesIt", "Ответ: Толстой.\r\nИсточник: энциклопедия.",
         "Ответ: Толстой."},
        {"SourcesOfEitherNumber", "Ответ: Толстой.\r\nИсточник(и): энциклопедия.",
         "Ответ: Толстой."},
        {"SourcesPlural", "Ответ: Толстой.\r\nИсточники:\r\n1. Словарь.\r\n2. Справочник.",
         "Ответ: Толстой."},
        {"AuthorAsTheProgramWritesIt", "Ответ: карта.\r\nАвтор: Пётр Тестов.", "Ответ: карта."},
        {"AuthorsOfEitherNumber", "Ответ: карта.\r\nАвтор(ы): Пётр Тестов, Анна Пробова.",
         "Ответ: карта."},
        {"AuthorsPlural", "Ответ: карта.\r\nАвторы: Пётр Тестов, Анна Пробова.", "Ответ: карта."},
        {"AuthorOfTheQuestion", "Ответ: карта.\r\nАвтор вопроса: Пётр Тестов.", "Ответ: карта."},
        {"ShownFieldsAfterAReaderField",
         "Ответ: Толстой.\r\nИсточник(и): энциклопедия.\r\nЗачет: Лев Николаевич.\r\nАвтор(ы): "
         "Пётр Тестов.\r\nКомментарии: роман вышел в 1869 году.",
         "Ответ: Толстой.\r\nЗачет: Лев Николаевич.\r\nКомментарии: роман вышел в 1869 году."},
        {"EveryShownField",
         "Ответ: Толстой.\r\nЗачёт: Лев.\r\nНезачёт: Алексей.\r\nНезачет: Николай.\r\n"
         "Комментарий: роман.",
         "Ответ: Толстой.\r\nЗачёт: Лев.\r\nНезачёт: Алексей.\r\nНезачет: Николай.\r\n"
         "Комментарий: роман."},
        {"TheWordsInsideALine",
         "Ответ: Толстой.\r\nАвторы романов писали долго.\r\nИсточник вдохновения — море.",
         "Ответ: Толстой.\r\nАвторы романов писали долго.\r\nИсточник вдохновения — море."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerForPlayers(c.answer), c.shown) << c.name;
    }
}

// ---- The font that fits ---------------------------------------------------------------

struct FitCase {
    const char* name;
    QSize window;
};

class FittingFont : public PlayersTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // The column's font size after it shows `question`; every line checked against the
    // rectangle its label has, and every label against the column.
    int ShowAndMeasure(const std::string& question) {
        Open(WritePackage("fit.txt", {"Вопрос 1.", question, "Ответ: да."}));
        Run(ids::kCmdStep);
        CFittedColumn* column = Column("playersQuestion");
        const QList<QLabel*> labels = column->findChildren<QLabel*>(QStringLiteral("fittedText"));
        if (labels.isEmpty()) {
            ADD_FAILURE() << "nothing shown";
            return 0;
        }
        // One font for the whole column.
        const int pixelSize = labels.front()->font().pixelSize();
        for (QLabel* label : labels) {
            const QRect room = label->contentsRect();
            const QRect needed =
                QFontMetrics(label->font())
                    .boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
            EXPECT_LE(needed.height(), room.height()) << GetParam().name;
            EXPECT_LE(needed.width(), room.width()) << GetParam().name;
            EXPECT_TRUE(column->rect().contains(label->geometry())) << GetParam().name;
            EXPECT_EQ(label->font().pixelSize(), pixelSize);
        }
        return pixelSize;
    }
};

TEST_P(FittingFont, ShortQuestionsLargeLongOnesSmallerAndNeverClipped) {
    Start();
    Run(ids::kCmdPlayersScreen);
    Players()->resize(GetParam().window);
    Idle();
    std::string longQuestion;
    for (int i = 0; i < 25; ++i) {
        longQuestion += "Длинный вопрос о том, как далеко видно текст с последнего ряда. ";
    }
    // A word longer than any line of the screen must shrink the font, not run off its edge.
    const int unbreakable = ShowAndMeasure("Рентгеноэлектрокардиографического?");
    const int small = ShowAndMeasure(longQuestion);
    const int large = ShowAndMeasure("Кто это?");
    EXPECT_GT(large, small);
    EXPECT_GE(large, unbreakable);
    EXPECT_GT(small, 0);
}

// A question of megabytes on one line (a broken package) is cut for the players: measuring
// all of it for every font tried would stall the window for seconds.
TEST_F(PlayersTest, AHugeQuestionIsCutForThePlayers) {
    Start();
    Run(ids::kCmdPlayersScreen);
    std::string huge = "Вопрос 1. ";
    for (int i = 0; i < 200000; ++i) {
        huge += "слово ";
    }
    Open(WritePackage("huge.txt", {huge, "Ответ: да."}));
    Run(ids::kCmdStep);
    const QList<QLabel*> labels =
        Column("playersQuestion")->findChildren<QLabel*>(QStringLiteral("fittedText"));
    ASSERT_EQ(labels.size(), 1);
    const QString shown = labels.front()->text();
    EXPECT_LE(shown.size(), 4001);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.right(20).toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("слово"))) << shown.left(20).toStdString();
}

// Of a huge question only a beginning is converted for the column; white space that fills
// that beginning must not hide the words after it.
TEST_F(PlayersTest, WhiteSpaceAtTheStartOfAHugeQuestionHidesNothingAfterIt) {
    Start();
    Run(ids::kCmdPlayersScreen);
    std::string huge = "Вопрос 1. слово";
    for (int i = 0; i < 9000; ++i) { // more than the beginning converted
        huge += "\u00A0";
    }
    for (int i = 0; i < 20000; ++i) {
        huge += "конец ";
    }
    Open(WritePackage("spaces.txt", {huge, "Ответ: да."}));
    Run(ids::kCmdStep);
    const QList<QLabel*> labels =
        Column("playersQuestion")->findChildren<QLabel*>(QStringLiteral("fittedText"));
    ASSERT_EQ(labels.size(), 1);
    const QString shown = labels.front()->text();
    EXPECT_EQ(shown.size(), 4001);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("слово\u00A0"))) << shown.left(20).toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

// Past the text a column measures, a handout has nothing left to frame: no empty box may lie
// over the question's first lines.
TEST_F(PlayersTest, AHandoutAfterTheCutLeavesNoEmptyFrame) {
    Start();
    Run(ids::kCmdPlayersScreen);
    std::string longQuestion;
    while (longQuestion.size() < 9000) { // 4500 letters: more than a column measures
        longQuestion += "Длинный вопрос о том, как далеко видно текст. ";
    }
    Open(WritePackage("cut.txt", {"Вопрос 1.", longQuestion,
                                  "[Раздаточный материал: Ночь, улица, фонарь, аптека.]",
                                  "Что дальше?", "Ответ: да."}));
    Run(ids::kCmdStep);
    CFittedColumn* column = Column("playersQuestion");
    const QList<QLabel*> labels = column->findChildren<QLabel*>(QStringLiteral("fittedText"));
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(labels.front()->text().endsWith(QChar(0x2026)));
    for (const QFrame* box : column->findChildren<QFrame*>(QStringLiteral("handout"))) {
        if (box->isHidden()) {
            continue;
        }
        const bool framesSomething =
            std::any_of(labels.begin(), labels.end(), [box](const QLabel* label) {
                return !label->isHidden() && box->geometry().contains(label->geometry());
            });
        EXPECT_TRUE(framesSomething) << "an empty frame at " << box->x() << "," << box->y() << " "
                                     << box->width() << "x" << box->height();
    }
}

// The clock's figures keep one size through a question's count: «27» and «2» alike, so the
// number does not jump as it loses a digit, and the widest count still fits across.
TEST_P(FittingFont, TheClockFiguresKeepOneSizeThroughACount) {
    QuizSettings settings;
    settings.Notification3 = 1; // ten seconds to write after the main time
    StartWith(settings);
    Run(ids::kCmdPlayersScreen);
    Players()->resize(GetParam().window);
    Idle();
    const char* const questions[] = {"Тур 1 · Вопрос 1", "Тур 1 · Вопрос 2 · Дуплет"};
    for (const char* question : questions) {
        SCOPED_TRACE(question);
        Run(ids::kCmdStep);
        if (Shown("playersHeading") != question) {
            Run(ids::kCmdStep); // past the answer of the one before
        }
        ASSERT_EQ(Shown("playersHeading"), question);
        auto* figures = Clock()->findChild<CFittedColumn*>(QStringLiteral("secondsLeft"));
        ASSERT_NE(figures, nullptr);
        Run(ids::kCmdTimerStart);
        std::map<int, QStringList> sizes; // the pixel size of the figures: the counts shown in it
        for (int i = 0; i < 1000 && Tick()->isActive(); ++i) {
            const QList<QLabel*> labels = figures->findChildren<QLabel*>();
            ASSERT_EQ(labels.size(), 1);
            const QLabel* label = labels.front();
            sizes[label->font().pixelSize()] << label->text();
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                      figures->width())
                << label->text().toStdString();
            Pass(1);
        }
        ASSERT_FALSE(Tick()->isActive());
        EXPECT_EQ(sizes.size(), 1u) << [&] {
            std::string seen;
            for (const auto& [pixels, counts] : sizes) {
                seen += std::to_string(pixels) + " px: " + counts.join(' ').toStdString() + "\n";
            }
            return seen;
        }();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FittingFont,
                         ::testing::Values(FitCase{"Projector", {1920, 1080}},
                                           FitCase{"SmallWindow", {640, 400}},
                                           FitCase{"TallNarrowWindow", {500, 900}}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- The clock ---------------------------------------------------------------------------

TEST_F(PlayersTest, TheClockCountsDownEachPartOfADupletInItsColours) {
    QuizSettings settings;
    settings.Notification3 = 1; // ten seconds to write after the main time
    StartWith(settings);
    Run(ids::kCmdPlayersScreen);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep);
    Run(ids::kCmdStep); // the duplet
    auto* clock = Players()->findChild<CPhaseClock*>(QStringLiteral("playersClock"));
    ASSERT_NE(clock, nullptr);
    const auto text = [clock](const char* part) {
        auto* line = clock->findChild<CFittedColumn*>(QLatin1String(part));
        const QList<QLabel*> labels = line->findChildren<QLabel*>();
        return labels.isEmpty() ? QString() : labels.front()->text();
    };
    const QColor idle = clock->palette().color(QPalette::Window);
    EXPECT_EQ(text("secondsLeft"), "");

    Run(ids::kCmdTimerStart);
    EXPECT_EQ(text("secondsLeft"), "30");
    EXPECT_EQ(text("phaseName"), "Обсуждение");
    EXPECT_EQ(text("partCaption"), "Дуплет, часть 1 из 2");
    const QColor discussion = clock->palette().color(QPalette::Window);
    EXPECT_NE(discussion, idle);

    struct Seen {
        int ticks; // since the one before
        const char* seconds;
        const char* phase;
        const char* part;
        const char* band; // the text over the main window's timer bar
    };
    const Seen seen[] = {
        {1, "29", "Обсуждение", "Дуплет, часть 1 из 2", "Дуплет, часть 1 из 2: прошло 1 с"},
        {29, "0", "Время!", "Дуплет, часть 1 из 2", "Дуплет, часть 1 из 2: прошло 30 с"},
        {1, "29", "Обсуждение", "Дуплет, часть 2 из 2", "Дуплет, часть 2 из 2: прошло 1 с"},
        {29, "10", "Записывайте ответы", "Дуплет, часть 2 из 2", "Идет дополнительное время: 0"},
        {10, "0", "Время!", "Дуплет, часть 2 из 2", "Идет дополнительное время: 10"},
    };
    QList<QColor> colours;
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.band);
        Pass(s.ticks);
        EXPECT_EQ(text("secondsLeft"), s.seconds);
        EXPECT_EQ(text("phaseName"), s.phase);
        EXPECT_EQ(text("partCaption"), s.part);
        if (s.ticks != 10) { // the last tick ends the count, and the bar forgets its text
            EXPECT_EQ(TimerProgress()->OverlayText(), s.band);
        }
        colours << clock->palette().color(QPalette::Window);
    }
    EXPECT_NE(colours[1], discussion); // a part's «Время!»
    EXPECT_EQ(colours[2], discussion);
    EXPECT_NE(colours[3], discussion);
    EXPECT_NE(colours[3], colours[1]);
    // The count ran out: the clock keeps «Время!» until the next start; a manual stop clears it.
    EXPECT_FALSE(Tick()->isActive());
    EXPECT_EQ(text("phaseName"), "Время!");
    Run(ids::kCmdTimerStart);
    Pass(3);
    Run(ids::kCmdTimerStop);
    EXPECT_EQ(text("secondsLeft"), "");
    EXPECT_EQ(clock->palette().color(QPalette::Window), idle);
}

// A count that ran out keeps its «Время!» for the question it timed only: the next text shown
// finds the clock blank, as the main window's bar is. A count still running goes on.
TEST_F(PlayersTest, TimeUpIsClearedWhenAnotherTextIsShown) {
    struct Case {
        const char* name;
        std::function<void()> move; // from the second question, whose count ran out
    };
    const Case cases[] = {
        {"AnswerThenStep",
         [this] {
             Run(ids::kCmdStep);
             EXPECT_EQ(ClockText("phaseName"), "Время!") << "the answer is the same question's";
             Run(ids::kCmdStep);
         }},
        {"NextQuestion", [this] { Run(ids::kCmdNextQuestion); }},
        {"PreviousQuestion", [this] { Run(ids::kCmdPreviousQuestion); }},
        {"AnotherPackage",
         [this] {
             Open(WritePackage("next.txt", {"Вопрос 1.", "Ответ: да."}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(QuizSettings());
        Run(ids::kCmdPlayersScreen);
        for (int i = 0; i < 3; ++i) {
            Run(ids::kCmdStep);
        }
        ASSERT_EQ(Shown("playersHeading"), "Тур 1 · Вопрос 2 · Дуплет");
        const QColor idle = Clock()->palette().color(QPalette::Window);
        Run(ids::kCmdTimerStart);
        for (int i = 0; i < 1000 && Tick()->isActive(); ++i) {
            Pass(1);
        }
        ASSERT_FALSE(Tick()->isActive());
        ASSERT_EQ(ClockText("phaseName"), "Время!");

        c.move();
        EXPECT_EQ(ClockText("phaseName"), "");
        EXPECT_EQ(ClockText("secondsLeft"), "");
        EXPECT_EQ(ClockText("partCaption"), "");
        EXPECT_EQ(Clock()->palette().color(QPalette::Window), idle);
        frame.reset();
    }

    // A count running while the reader moves on belongs to the question left: it ends, and
    // the players' clock with it.
    StartWith(QuizSettings());
    Run(ids::kCmdPlayersScreen);
    Run(ids::kCmdStep);
    Run(ids::kCmdTimerStart);
    Pass(1);
    EXPECT_FALSE(ClockText("secondsLeft").isEmpty());
    Run(ids::kCmdNextQuestion);
    EXPECT_FALSE(Tick()->isActive());
    EXPECT_EQ(ClockText("secondsLeft"), "");
    EXPECT_EQ(ClockText("phaseName"), "");
}

TEST_F(PlayersTest, CountdownOnTheTimerBandShowsTheSecondsLeft) {
    QuizSettings settings;
    settings.Countdown = 1;
    StartWith(settings);
    Run(ids::kCmdStep);
    Run(ids::kCmdTimerStart);
    Pass(1);
    EXPECT_EQ(TimerProgress()->OverlayText(), "Осталось секунд основного времени: 59");
    Pass(58);
    EXPECT_EQ(TimerProgress()->OverlayText(), "Осталось секунд основного времени: 1");
}

// ---- Keys and the window's life ---------------------------------------------------------

TEST_F(PlayersTest, KeysPressedOnThePlayersScreenDriveTheSameQuiz) {
    StartWith(QuizSettings());
    Run(ids::kCmdPlayersScreen);
    CPlayersScreen* players = Players();
    players->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(players));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(players, key, modifiers);
        Idle();
        ExpectNoAnswerBeforeTheReveal();
    };
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(QuestionPane()->toPlainText().contains("Вопрос 1."));
    EXPECT_EQ(Shown("playersHeading"), "Тур 1 · Вопрос 1");
    EXPECT_EQ(AnswerPane()->toPlainText(), "");
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(AnswerPane()->toPlainText().startsWith("Ответ: Толстой."));
    EXPECT_TRUE(Shown("playersAnswer").startsWith("Ответ: Толстой."));
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Shown("playersHeading"), "Тур 1 · Вопрос 2 · Дуплет");
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(Tick()->isActive());
    EXPECT_EQ(TimerButton()->text(), "Стоп");
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(Tick()->isActive());

    // F11 is the screen's own; F5 closes it as it does from the main window.
    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_TRUE(players->isFullScreen());
    EXPECT_FALSE(frame->isFullScreen());
    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_FALSE(players->isFullScreen());
    EXPECT_TRUE(Action(ids::kCmdPlayersScreen)->isChecked());
    press(Qt::Key_F5, Qt::NoModifier);
    EXPECT_FALSE(players->isVisible());
    EXPECT_FALSE(Action(ids::kCmdPlayersScreen)->isChecked());
}

// The screen's own F11 follows the command tables as the main window's keys do: a held key
// acts once, and the action carries the command's prompt.
TEST_F(PlayersTest, ItsFullScreenKeyActsOncePerPressAsTheTablesSay) {
    StartWith(QuizSettings());
    Run(ids::kCmdPlayersScreen);
    CPlayersScreen* players = Players();
    auto* own = players->findChild<QAction*>(QString::number(ids::kCmdPlayersFullScreen));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->autoRepeat(), RepeatsWhileHeld(ids::kCmdPlayersFullScreen));
    EXPECT_FALSE(own->autoRepeat());
    EXPECT_EQ(own->statusTip(), ToQString(CommandPrompt(ids::kCmdPlayersFullScreen)));
    EXPECT_FALSE(own->statusTip().isEmpty());

    players->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(players));
    for (const bool fullScreen : {true, false}) {
        Hold(Qt::Key_F11, Qt::NoModifier, 7, players);
        EXPECT_EQ(players->isFullScreen(), fullScreen);
        EXPECT_FALSE(frame->isFullScreen());
    }
}

TEST_F(PlayersTest, ItsStateIsKeptInTheSettingsFileAndComesBackAtTheNextStart) {
    StartWith(QuizSettings());
    EXPECT_FALSE(Players()->isVisible());
    Run(ids::kCmdPlayersScreen);
    ASSERT_TRUE(Players()->isVisible());
    EXPECT_TRUE(Action(ids::kCmdPlayersScreen)->isChecked());
    // Closing the main window closes the players' screen and keeps it open for next time.
    frame->close();
    Idle();
    EXPECT_FALSE(Players()->isVisible());
    ASSERT_TRUE(frame->SaveSettingsAtExit());
    frame.reset();
    QuizSettings saved;
    LoadSettings(saved, settingsFile);
    EXPECT_EQ(saved.PlayersScreen, 1);
    EXPECT_EQ(saved.PlayersScreenName, QGuiApplication::primaryScreen()->name().toStdString());

    Start();
    EXPECT_TRUE(Players()->isVisible());
    EXPECT_TRUE(Action(ids::kCmdPlayersScreen)->isChecked());
    // Closed by its own close box: it stays closed next time.
    Players()->close();
    Idle();
    EXPECT_FALSE(Action(ids::kCmdPlayersScreen)->isChecked());
    frame->close();
    ASSERT_TRUE(frame->SaveSettingsAtExit());
    frame.reset();
    LoadSettings(saved, settingsFile);
    EXPECT_EQ(saved.PlayersScreen, 0);
    Start();
    EXPECT_FALSE(Players()->isVisible());
}

TEST_F(PlayersTest, WithOneScreenItOpensAsAWindowOnIt) {
    Start();
    Run(ids::kCmdPlayersScreen);
    EXPECT_EQ(ChoosePlayersScreen(QGuiApplication::screens(), frame->screen(), QString()), nullptr);
    EXPECT_TRUE(Players()->isVisible());
    EXPECT_FALSE(Players()->isFullScreen());
    EXPECT_LT(Players()->width(), Players()->screen()->geometry().width());
    EXPECT_TRUE(frame->isActiveWindow());
}

} // namespace
} // namespace halvestine::test
