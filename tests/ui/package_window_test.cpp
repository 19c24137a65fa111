// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Packages through the real window: every encoding, the encoding menu, the heading words of
// the options, bad files, the progress of a slow reading, and a line of megabytes.
#include "frame_fixture.h"

#include "core/question_list.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/quiz_settings.h"
#include "tests/core/test_files.h"
#include "ui/app/exit_save.h"
#include "ui/main_window/load_progress_dialog.h"
#include "ui/main_window/package_loader.h"
#include "ui/main_window/pane_text.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace halvestine::test {
namespace {

using namespace std::chrono_literals;
using testing::Encode;

// A training package of our own, in the layout of the question database's text exports:
// a title block, tours with an editor, each question with its answer and credits. Only
// letters that every encoding here can hold.
const std::string kTraining = "Тренировка клуба \"Полярная сова\", весенний сезон\n"
                              "Редактор: Анна Соколова\n"
                              "\n"
                              "Тур 1\n"
                              "\n"
                              "Вопрос 1.\n"
                              "Этот город стоит на семи холмах. Назовите его.\n"
                              "Ответ: Рим.\n"
                              "Комментарий: впрочем, холмов у многих городов не меньше.\n"
                              "Источник: энциклопедия.\n"
                              "Автор: Анна Соколова\n"
                              "\n"
                              "Вопрос 2.\n"
                              "Сколько ног у паука?\n"
                              "Ответ: восемь.\n"
                              "Автор: Пётр Ёлкин\n"
                              "\n"
                              "Вопрос 3.\n"
                              "Какой город называют Северной столицей?\n"
                              "Ответ: Санкт-Петербург.\n"
                              "Зачёт: Петербург, Питер.\n"
                              "\n"
                              "Тур 2\n"
                              "Редактор: Пётр Ёлкин\n"
                              "\n"
                              "Вопрос 4.\n"
                              "Кто написал \"Евгения Онегина\"?\n"
                              "Ответ: Пушкин.\n"
                              "\n"
                              "Вопрос 5.\n"
                              "Какая птица не умеет летать, но быстро бегает?\n"
                              "Ответ: страус.\n"
                              "\n"
                              "Вопрос 6.\n"
                              "Что тяжелее: килограмм железа или килограмм ваты?\n"
                              "Ответ: они весят одинаково.\n"
                              "Комментарий: вопрос на внимательность.\n";

// The same kind of package in the 4s format.
const std::string kAutumnFourS = "## Тур 1\n"
                                 "\n"
                                 "? Сколько ног у паука?\n"
                                 "! Восемь\n"
                                 "/ У насекомых их шесть.\n"
                                 "\n"
                                 "? Какой город называют Северной столицей?\n"
                                 "! Санкт-Петербург\n"
                                 "= Петербург\n"
                                 "\n"
                                 "? Кто написал \"Евгения Онегина\"?\n"
                                 "! Пушкин\n"
                                 "@ Анна Соколова\n";

// Adds to the window fixture what these tests share: writing a package byte for byte, driving the
// modal options sheet, and reading back what the panes and the encoding label show. A test calls
// Start() before the helpers that touch the window. One that needs a second run drops the window
// with frame.reset() and calls Start() again, and the settings file carries the choices from one
// run to the next.
class PackageWindow : public FrameTest {
protected:
    // Binary mode puts line ends, byte order marks and NUL bytes on the disk exactly as given. The
    // stream is a temporary, so the file is flushed and closed before the path is returned.
    // Writing to a name used before replaces its contents, which the encodings test relies on.
    std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = Path(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Runs «Параметры» from the window; the script acts in the open sheet, which is
    // cancelled afterwards if the script leaves it open.
    void RunOptions(const std::function<void(QDialog&)>& script) {
        // Set after the script has returned. If no sheet came up, the assertion below leaves just
        // the lambda, this stays false and the check after the command fails as well.
        bool ran = false;
        // The command does not return while the sheet is open, so the script has to be queued
        // first: the zero timer fires inside the sheet's own event loop. The captures by reference
        // hold because this function is still waiting in the command at that moment.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            script(*sheet);
            ran = true;
            // Without this a sheet left open would keep its event loop, and the test, running for
            // good. That covers a script that meant to leave it open, such as a refused OK, and
            // one that an assertion ended early.
            if (sheet->isVisible()) {
                sheet->reject();
            }
        });
        ASSERT_TRUE(frame->RunCommand(ids::kCmdOptions));
        EXPECT_TRUE(ran);
        // The desktop gives the window back its focus once the sheet is gone.
        frame->activateWindow();
        QuestionPane()->setFocus();
        Idle();
    }
    // The sheet's edit boxes carry their resource number, in decimal, as object name. The result
    // is null when the sheet has no such box.
    static QLineEdit* WordBox(QDialog& sheet, int id) {
        return sheet.findChild<QLineEdit*>(QString::number(id));
    }
    // On the page «Прочее», the heading words typed in, then OK.
    static void TypeWordsAndOk(QDialog& sheet, const QString& question, const QString& answer) {
        sheet.findChild<QTabBar*>()->setCurrentIndex(1);
        // A fatal assertion returns from this function alone. OK is then not pressed, and
        // RunOptions cancels the sheet that is still open.
        ASSERT_NE(WordBox(sheet, ids::kIdcQuestionWord), nullptr);
        WordBox(sheet, ids::kIdcQuestionWord)->setText(question);
        WordBox(sheet, ids::kIdcAnswerWord)->setText(answer);
        PressOk(sheet);
    }
    // click() runs the button's handlers before it returns, so a script can check on its next line
    // whether the sheet closed or refused.
    static void PressOk(QDialog& sheet) {
        sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    QString Question() const { return QuestionPane()->toPlainText(); }
    QString Answer() const { return AnswerPane()->toPlainText(); }
    // An empty string stands for a missing label and for a hidden one alike. isHidden() asks about
    // the label's own state, so the answer does not depend on whether the window around it is on
    // the screen.
    QString EncodingShown() const {
        auto* label = Find<QLabel>(QStringLiteral("encodingIndicator"));
        return label != nullptr && !label->isHidden() ? label->text() : QString();
    }
    CPackageLoader* Loader() const { return Find<CPackageLoader>(QStringLiteral("packageLoader")); }
};

// ---- Encodings ---------------------------------------------------------------------------

TEST_F(PackageWindow, EveryEncodingOpensWithTheRightCountAndSaysWhichItIs) {
    // `name` is not just a label for the trace: it is the text expected in the status line and in
    // the indicator. That is why UTF-8 with and without a mark share one name.
    struct Case {
        const char* name;
        TextEncoding encoding;
        std::string bom;
        const char* lineEnd;
    };
    // No encoding is set before Start(), so the automatic choice is in force. The rows with an
    // empty `bom` have to be recognised from the bytes of the text alone, while both UTF-16 rows
    // bring their mark. Both kinds of line end occur among the single-byte rows and among the
    // Unicode ones.
    const Case cases[] = {
        {"Windows-1251", TextEncoding::Windows1251, "", "\r\n"},
        {"UTF-8", TextEncoding::Utf8, "", "\n"},
        {"UTF-8", TextEncoding::Utf8, "\xEF\xBB\xBF", "\r\n"},
        {"UTF-16 LE", TextEncoding::Utf16Le, "\xFF\xFE", "\r\n"},
        {"UTF-16 BE", TextEncoding::Utf16Be, "\xFE\xFF", "\n"},
        {"KOI8-R", TextEncoding::Koi8R, "", "\n"},
        {"CP866", TextEncoding::Cp866, "", "\r\n"},
    };
    Start();
    EXPECT_EQ(EncodingShown(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bom.empty() ? "" : " with BOM"));
        std::string text = kTraining;
        // The line ends are changed while the text is still UTF-8, before encoding, so that in
        // UTF-16 the CR and the LF each become a full two-byte unit. The comparison goes through
        // std::string because `lineEnd` is a plain pointer.
        if (std::string(c.lineEnd) != "\n") {
            text.clear();
            for (const char ch : kTraining) {
                text += ch == '\n' ? std::string(c.lineEnd) : std::string(1, ch);
            }
        }
        // The mark is already in its final bytes and goes in front of the encoded text; encoding
        // it along with the text would garble it. Each pass overwrites the same file and opens it
        // in the same window, so the checks also show that nothing is left over from the encoding
        // before.
        Open(WriteBytes("trenirovka.txt", c.bom + Encode(text, c.encoding)));
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_EQ(StatusText()->text(), QStringLiteral("Загружено 6 вопросов (%1)").arg(c.name));
        EXPECT_EQ(EncodingShown(), c.name);
        EXPECT_TRUE(Question().contains("Тренировка клуба \"Полярная сова\""))
            << Question().left(80).toStdString();
        // After opening, the pane shows the title block, which counts as no question. The first
        // step leads from there to question 1.
        Press(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_TRUE(Question().contains("Вопрос 1.\nЭтот город стоит на семи холмах."))
            << Question().toStdString();
        Press(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_TRUE(Answer().startsWith("Ответ: Рим.")) << Answer().toStdString();
        // `i` is the question each press arrives at: three presses lead from 1 to 4, the first
        // question of the second tour. The numbering runs on across tours, hence 4 of 6 in the
        // status line below.
        for (int i = 2; i <= 4; ++i) {
            Press(Qt::Key_Right, Qt::ControlModifier);
        }
        // The second tour's header stands above its first question.
        EXPECT_TRUE(Question().startsWith("Тур 2\nРедактор: Пётр Ёлкин"))
            << Question().toStdString();
        EXPECT_EQ(StatusText()->text(), "Вопрос 4 из 6");
    }
}

// A package read in the wrong encoding is read again in the one chosen from the menu, at the
// question it stood at; the choice is a radio item, remembered in the settings file.
TEST_F(PackageWindow, EncodingMenuReadsThePackageAgainAndIsRemembered) {
    QuizSettings settings;
    settings.Encoding = "Windows-1251";
    WriteSettings(settings);
    Start();
    // Collects every checked item instead of stopping at the first, so comparing with a list of
    // one command also proves that no second item is checked. The actions are looked up on each
    // call, which lets the same lambda serve the new window after the restart.
    const auto checked = [this] {
        std::vector<int> on;
        for (const int command :
             {ids::kCmdEncodingAuto, ids::kCmdEncodingWindows1251, ids::kCmdEncodingUtf8,
              ids::kCmdEncodingUtf16Le, ids::kCmdEncodingUtf16Be, ids::kCmdEncodingKoi8R,
              ids::kCmdEncodingCp866}) {
            QAction* action = Action(command);
            EXPECT_TRUE(action->isEnabled()) << command;
            EXPECT_NE(action->actionGroup(), nullptr) << command;
            if (action->isChecked()) {
                on.push_back(command);
            }
        }
        return on;
    };
    EXPECT_EQ(checked(), std::vector<int>{ids::kCmdEncodingWindows1251});

    // The 4s markers are plain ASCII, so the questions are found in any single-byte reading.
    Open(WriteBytes("osen.4s", Encode(kAutumnFourS, TextEncoding::Koi8R)));
    EXPECT_EQ(StatusText()->text(), "Загружено 3 вопроса (Windows-1251)");
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Return, Qt::ControlModifier); // question 1, answer 1, question 2
    }
    // The count was right in spite of the wrong encoding, so it takes the text itself to show that
    // the letters were misread.
    EXPECT_FALSE(Question().contains("Северной столицей"));

    Action(ids::kCmdEncodingKoi8R)->trigger();
    Idle();
    EXPECT_EQ(checked(), std::vector<int>{ids::kCmdEncodingKoi8R});
    EXPECT_TRUE(Question().contains("Какой город называют Северной столицей?"))
        << Question().toStdString();
    // The answer to question 2 had not been opened yet, and reading the package again must not
    // give it away. The status line below names the position, not a fresh loading, for the same
    // reason: the quiz goes on where it stood.
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(StatusText()->text(), "Вопрос 2 из 3");
    EXPECT_EQ(EncodingShown(), "KOI8-R");
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(Answer().contains("Санкт-Петербург")) << Answer().toStdString();
    EXPECT_TRUE(messages.boxes.empty());

    // Choosing it again reads nothing again; choosing another reads again.
    Action(ids::kCmdEncodingKoi8R)->trigger();
    Idle();
    EXPECT_EQ(checked(), std::vector<int>{ids::kCmdEncodingKoi8R});
    EXPECT_TRUE(Answer().contains("Санкт-Петербург"));
    Action(ids::kCmdEncodingAuto)->trigger();
    Idle();
    EXPECT_EQ(checked(), std::vector<int>{ids::kCmdEncodingAuto});
    EXPECT_EQ(EncodingShown(), "KOI8-R"); // found by itself this time
    // The other half of the check above: an answer that was open before the package was read again
    // is open afterwards too.
    EXPECT_TRUE(Answer().contains("Санкт-Петербург"));
    // Ends on a choice that differs both from the Windows-1251 the test began with and from the
    // automatic default, so neither can pass for the remembered value.
    Action(ids::kCmdEncodingKoi8R)->trigger();
    Idle();

    // Remembered in [Other], the other lines kept; in force at the next start.
    std::ofstream(settingsFile, std::ios::app) << "; kept\n";
    // The extra line was added to the file while the window was open. Whatever is saved up to the
    // end of the run has to keep it, so a save may not simply replace the file with what was read
    // at the start.
    frame.reset();
    const std::string written = testing::ReadBytes(settingsFile);
    // Searched for as one piece, so the section, the order of the keys and their standing directly
    // after one another are checked together with the value.
    EXPECT_NE(written.find("[Other]\nAutoAnswer=0\nSaveOnExit=1\nEncoding=KOI8-R\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("; kept\n"), std::string::npos);
    Start();
    EXPECT_EQ(checked(), std::vector<int>{ids::kCmdEncodingKoi8R});
    Open(WriteBytes("zima.txt", Encode(kTraining, TextEncoding::Koi8R)));
    EXPECT_EQ(StatusText()->text(), "Загружено 6 вопросов (KOI8-R)");
}

// ---- Heading words -------------------------------------------------------------------------

TEST_F(PackageWindow, HeadingWordsOfTheOptionsReadTheOpenPackageAgainAndTheNextOnes) {
    Start();
    // The text holds one question under the usual words and two under the new ones, so the count
    // alone tells which words a reading used: 1 with «Вопрос», 2 with «Задача».
    const std::string tasks = "Вопрос 1\nРазминка?\nОтвет: да\n"
                              "Задача 1\nСколько будет дважды два?\nРешение: четыре\n"
                              "Задача 2\nА трижды три?\nРешение: девять\n";
    Open(WriteBytes("zadachi.txt", EncodeWindows1251(tasks)));
    EXPECT_EQ(StatusText()->text(), "Загружен 1 вопрос (Windows-1251)");
    Press(Qt::Key_Right, Qt::ControlModifier);

    RunOptions([](QDialog& sheet) {
        sheet.findChild<QTabBar*>()->setCurrentIndex(1);
        EXPECT_EQ(WordBox(sheet, ids::kIdcQuestionWord)->text(), "Вопрос");
        EXPECT_EQ(WordBox(sheet, ids::kIdcAnswerWord)->text(), "Ответ");
        TypeWordsAndOk(sheet, QStringLiteral("  Задача "), QStringLiteral("Решение"));
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(messages.boxes.empty());
    // The package shown was read again with the new words, at the question it stood at.
    EXPECT_EQ(StatusText()->text(), "Вопрос 1 из 2");
    EXPECT_EQ(Question(), "Задача 1\nСколько будет дважды два?");
    Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Answer(), "Решение: четыре");
    // Written at OK, trimmed, in UTF-8.
    const std::string written = testing::ReadBytes(settingsFile);
    // The equals sign before the word and the line end after it are part of the search, so a blank
    // kept on either side of «Задача» would make it fail.
    EXPECT_NE(written.find("QuestionWord=Задача\n"), std::string::npos) << written;
    EXPECT_NE(written.find("AnswerWord=Решение\n"), std::string::npos) << written;

    // The next package and the next start read with them too.
    Open(WriteBytes("eshche.txt", EncodeWindows1251("Задача 7.\nКто?\nРешение: мы\n")));
    EXPECT_EQ(StatusText()->text(), "Загружен 1 вопрос (Windows-1251)");
    frame.reset();
    Start();
    // The same file that gave one question at the start of the test now gives two, in a window
    // that knows the new words from the settings file alone.
    Open(Path("zadachi.txt"));
    EXPECT_EQ(StatusText()->text(), "Загружено 2 вопроса (Windows-1251)");
}

// Cancel keeps what leaving a page took, as it does for every value of the sheet: words
// taken so are in force at once, though not written before OK or the end of the run.
TEST_F(PackageWindow, HeadingWordsTakenBeforeCancelAreInForce) {
    Start();
    Open(WriteBytes("zadachi.txt", EncodeWindows1251("Задача 1\nКто?\nРешение: мы\n")));
    ASSERT_EQ(messages.boxes.size(), 1u); // no question under the usual words
    RunOptions([](QDialog& sheet) {
        QTabBar* tabs = sheet.findChild<QTabBar*>();
        tabs->setCurrentIndex(1);
        WordBox(sheet, ids::kIdcQuestionWord)->setText(QStringLiteral("Задача"));
        WordBox(sheet, ids::kIdcAnswerWord)->setText(QStringLiteral("Решение"));
        // Leaving the page is the step that takes the words. The sheet is then cancelled from the
        // first page, so what is in force afterwards cannot have come from OK.
        tabs->setCurrentIndex(0);
        sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
    Open(Path("zadachi.txt"));
    // Still the one box from the first attempt: the second opening of the same file added none.
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(StatusText()->text(), "Загружен 1 вопрос (Windows-1251)");
}

// Both ways of leaving the page, OK and the other tab, are tried with a word made of blanks and a
// tab, which counts as empty. The sheet stays open after both, and RunOptions cancels it at the
// end.
TEST_F(PackageWindow, AnEmptyHeadingWordIsRefusedAndThePageStays) {
    Start();
    struct Case {
        const char* name;
        int box;
        int message;
    };
    const Case cases[] = {
        {"question word", ids::kIdcQuestionWord, ids::kIdsQuestionWordEmpty},
        {"answer word", ids::kIdcAnswerWord, ids::kIdsAnswerWordEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window and one list of messages serve both cases, so the boxes of the case before
        // have to go first.
        messages.boxes.clear();
        RunOptions([&](QDialog& sheet) {
            QTabBar* tabs = sheet.findChild<QTabBar*>();
            tabs->setCurrentIndex(1);
            WordBox(sheet, c.box)->setText(QStringLiteral("  \t "));
            PressOk(sheet);
            EXPECT_TRUE(sheet.isVisible());
            tabs->setCurrentIndex(0); // the other tab is refused too
            // The index is read directly after the attempt, so the page must have been put back
            // before setCurrentIndex() returned.
            EXPECT_EQ(tabs->currentIndex(), 1);
            EXPECT_EQ(sheet.focusWidget(), WordBox(sheet, c.box));
        });
        // One box for OK and one for the attempt to change the tab. The size is asserted first, so
        // a missing box ends the test here.
        ASSERT_EQ(messages.boxes.size(), 2u);
        for (const auto& box : messages.boxes) {
            EXPECT_EQ(box.text, LoadString(c.message));
            EXPECT_EQ(box.icon, MessageIcon::Stop);
        }
    }
    // Nothing was taken, nothing was written.
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
    // The end of the run is the window's last chance to write its settings. Reading the file after
    // it shows that the blank words did not slip through then either.
    frame.reset();
    QuizSettings read;
    LoadSettings(read, settingsFile);
    EXPECT_EQ(read.QuestionWord, "Вопрос");
    EXPECT_EQ(read.AnswerWord, "Ответ");
}

// ---- Settings written at OK ----------------------------------------------------------------

TEST_F(PackageWindow, OkWritesTheSettingsAtOnceWhenTheyAreSavedAndSaysWhenItCannot) {
    Start();
    RunOptions([](QDialog& sheet) { PressOk(sheet); });
    ASSERT_TRUE(std::filesystem::exists(settingsFile));
    QuizSettings read;
    LoadSettings(read, settingsFile);
    EXPECT_EQ(read.SaveOnExit, 1);

    // Cancel writes nothing; neither does OK with saving turned off.
    std::filesystem::remove(settingsFile);
    RunOptions([](QDialog& sheet) { sheet.reject(); });
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
    frame.reset();
    QuizSettings off;
    // With saving off, OK has to leave the file as it is byte for byte. Comparing whole contents
    // also catches a rewrite that changes nothing but order or spacing.
    off.SaveOnExit = 0;
    WriteSettings(off);
    const std::string before = testing::ReadBytes(settingsFile);
    Start();
    RunOptions([](QDialog& sheet) { PressOk(sheet); });
    EXPECT_EQ(testing::ReadBytes(settingsFile), before);
    EXPECT_TRUE(messages.boxes.empty());
    frame.reset();

    // Where the file cannot be written, the box says so, as at the end of the run.
    const std::filesystem::path blocker = WriteBytes("not-a-folder", "");
    // The parent of this path is an ordinary empty file, so the settings file cannot be created
    // under it. Unlike a folder without write permission, this stops root as well. The old window
    // is already gone, so the path is changed between two runs.
    settingsFile = blocker / "halvestine.cfg";
    Start();
    RunOptions([](QDialog& sheet) { PressOk(sheet); });
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Не удалось сохранить параметры в файл «" +
                                          settingsFile.string() +
                                          "»: часть пути к файлу не является папкой.");
    EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(messages.boxes[0].hasOwner);
}

TEST_F(PackageWindow, TurningSavingOffAtOkKeepsThatChoiceAndNothingElse) {
    // A comment, a value from another section and few keys: had OK written the full settings, the
    // added lines would show up in the comparison below.
    const std::string before = "; mine\n[Notification]\nTime2=45\n[Other]\nSaveOnExit=1\n";
    WriteBytes("halvestine.cfg", before);
    Start();
    RunOptions([](QDialog& sheet) {
        sheet.findChild<QTabBar*>()->setCurrentIndex(1);
        auto* save = sheet.findChild<QCheckBox*>(QString::number(ids::kIdcSaveOnExit));
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(save->isChecked());
        // A click goes the way the user's would, signals included, and turns the box from checked
        // to unchecked.
        save->click();
        PressOk(sheet);
    });
    EXPECT_TRUE(messages.boxes.empty());
    std::string expected = before;
    // 12 is the length of "SaveOnExit=1", and the replacement is just as long, so the expected
    // file differs from the old one in a single digit.
    expected.replace(expected.find("SaveOnExit=1"), 12, "SaveOnExit=0");
    EXPECT_EQ(testing::ReadBytes(settingsFile), expected);
    frame.reset();
    EXPECT_EQ(testing::ReadBytes(settingsFile), expected) << "nothing more at the end of the run";
    QuizSettings read;
    LoadSettings(read, settingsFile);
    EXPECT_EQ(read.SaveOnExit, 0);
}

// ---- Bad files -----------------------------------------------------------------------------

TEST_F(PackageWindow, BadFilesAreRefusedWithTheirMessageAndThePackageStays) {
    Start();
    Open(WritePackage("good.txt",
                      {"Вопрос 1", "Первый?", "Ответ: один", "Вопрос 2", "Второй?", "Ответ: два"}));
    Press(Qt::Key_Right, Qt::ControlModifier);
    Press(Qt::Key_Right, Qt::ControlModifier);
    Press(Qt::Key_Down, Qt::ControlModifier);
    // Question 2 with its answer open is the state that each refused file has to leave untouched.
    // Text, answer and title are noted here and compared after every case.
    const QString question = Question();
    const QString answer = Answer();
    const QString title = frame->windowTitle();

    std::string random;
    std::uint32_t state = 2024;
    for (int i = 0; i < 8192; ++i) {
        // A fixed seed and unsigned arithmetic, which wraps at 32 bits by definition, give the
        // same bytes on every run. The top byte is taken because the low bits of such a generator
        // repeat after short periods.
        state = state * 1103515245 + 12345;
        random += static_cast<char>(state >> 24);
    }
    struct Case {
        const char* name;
        // The file is made when its case comes up, not when the table is built. The message is a
        // function of the path because the expected text contains it.
        std::function<std::filesystem::path()> make;
        std::function<std::string(const std::filesystem::path&)> message;
    };
    const auto text = [](int id) {
        // `id` is captured by value: the inner lambda outlives the call that made it and runs
        // later, in the loop.
        return [id](const std::filesystem::path& file) { return FormatString(id, file.string()); };
    };
    const Case cases[] = {
        {"a FIFO",
         [&] {
             const auto file = Path("kanal.txt");
             // A fatal assertion cannot be used here, since it needs a function that returns void
             // and this lambda returns the path. Nobody ever writes to this FIFO, so a plain
             // blocking open would wait for good; the refusal has to come without that wait.
             EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
             return file;
         },
         text(ids::kIdsPackageNotRegularFile)},
        {"a link to /dev/zero",
         [&] {
             const auto file = Path("zero.txt");
             // The name looks like a text file, and the link has to be followed to see that it
             // leads to a device. Reading it would never reach an end.
             std::filesystem::create_symlink("/dev/zero", file);
             return file;
         },
         text(ids::kIdsPackageNotRegularFile)},
        {"a folder",
         [&] {
             const auto folder = Path("papka.txt");
             std::filesystem::create_directory(folder);
             return folder;
         },
         text(ids::kIdsPackageIsFolder)},
        {"a program",
         [&] {
             // The literal is split because a hex escape takes every hex digit that follows, and
             // the E of "ELF" is one. The pieces are joined before the random bytes are appended.
             return WriteBytes("prog", "\x7F"
                                       "ELF\x02\x01\x01" +
                                           random);
         },
         text(ids::kIdsPackageNotText)},
        {"NUL bytes only", [&] { return WriteBytes("nuli.txt", std::string(4096, '\0')); },
         text(ids::kIdsPackageNotText)},
        {"too large",
         [&] {
             const auto file = WriteBytes("ogromny.txt", "");
             std::filesystem::resize_file(file, kMaxPackageSize + 1); // sparse
             return file;
         },
         [](const std::filesystem::path& file) {
             // The file is one byte over the limit, yet the message is to say 513 against 512: the
             // size is rounded up, so that it never reads as equal to the limit it exceeds.
             return FormatString(ids::kIdsPackageTooLarge, file.string(), 513, 512);
         }},
        {"unreadable",
         [&] {
             const auto file = WritePackage("zakryt.txt", {"Вопрос 1", "Ответ 1"});
             std::filesystem::permissions(file, std::filesystem::perms::none);
             return file;
         },
         text(ids::kIdsPackageAccessDenied)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = c.make();
        if (std::string(c.name) == "unreadable" && ::access(file.c_str(), R_OK) == 0) {
            continue; // root reads every file
        }
        messages.boxes.clear();
        Open(file);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.message(file));
        EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Stop);
        EXPECT_EQ(Question(), question);
        EXPECT_EQ(Answer(), answer);
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_EQ(StatusText()->text(), "Вопрос 2 из 2");
        EXPECT_EQ(EncodingShown(), "Windows-1251");
    }
    // The quiz goes on where it was.
    Press(Qt::Key_Left, Qt::ControlModifier);
    // The step back shows that the list itself survived the refusals, not just the text in the
    // panes.
    EXPECT_EQ(Question(), "Вопрос 1\nПервый?");
}

// ---- A slow reading ------------------------------------------------------------------------

// Reads in steps of progress, `step` apart, until done or called off.
QuizController::PackageReader SteppedReader(std::chrono::milliseconds step, int steps) {
    // The numbers are copied into the returned reader because it runs long after this call has
    // ended. A `false` from the progress callback is the sign to stop, answered with the cancel
    // exception. When the steps are done, the real reading gets the caller's own options, so the
    // encoding and the heading words in force still apply.
    return [step, steps](CQuestionList& fresh, const std::filesystem::path& path,
                         const LoadOptions& options) {
        for (int i = 1; i <= steps; ++i) {
            std::this_thread::sleep_for(step);
            if (!options.progress(static_cast<std::uint64_t>(i), steps)) {
                throw PackageLoadCancelled{path};
            }
        }
        return fresh.Load(path, options);
    };
}

TEST_F(PackageWindow, ASlowReadingShowsItsProgressAndCancelKeepsThePackage) {
    Start();
    Open(WritePackage("good.txt", {"Вопрос 1", "Первый?", "Ответ: один"}));
    Press(Qt::Key_Right, Qt::ControlModifier);
    const QString question = Question();
    Loader()->SetDialogDelay(50);
    // Ten seconds at most: a cancel that does not work fails the test instead of hanging it.
    Loader()->SetReader(SteppedReader(10ms, 1000));
    Tick()->setInterval(10);
    int ticks = 0;
    QObject::connect(Tick(), &QTimer::timeout, [&ticks] { ++ticks; });
    Tick()->start();

    bool boxSeen = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<CLoadProgressDialog*>(QApplication::activeModalWidget());
        // Cancel waits for more than 10 ticks of the window's timer, about a tenth of a second at
        // 10 ms each. Had the window stood still, the button would never be pressed and the
        // reading would run to its end, failing the checks below.
        if (box != nullptr && box->isVisible() && ticks > 10) {
            boxSeen = true;
            box->findChild<QPushButton*>(QStringLiteral("loadCancel"))->click();
        }
    });
    watcher.start();
    Open(WritePackage("other.txt", {"Вопрос 1", "Другой?", "Ответ: иной"}));
    // Has to stop before the next reading: `ticks` stays above 10, so the watcher would press
    // cancel in that box at once.
    watcher.stop();
    Tick()->stop();
    EXPECT_TRUE(boxSeen);
    EXPECT_GT(ticks, 10) << "the window's timer ticked while the package was read";
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Question(), question);
    EXPECT_EQ(StatusText()->text(), "Вопрос 1 из 1");
    EXPECT_FALSE(frame->windowTitle().contains("other.txt"));

    // Not called off, the box closes by itself and the package is shown.
    Loader()->SetReader(SteppedReader(20ms, 10));
    Open(WritePackage("third.txt",
                      {"Вопрос 1", "Третий?", "Ответ: да", "Вопрос 2", "Ещё?", "Ответ: нет"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(StatusText()->text(), "Загружено 2 вопроса (Windows-1251)");
}

// ---- Long lines ----------------------------------------------------------------------------

TEST_F(PackageWindow, AQuestionOfMegabytesOnOneLineIsShownInBoundedBlocksAndCopiedWhole) {
    std::string line = "Вопрос 1. ";
    // Adds whole sentences until the line holds at least 3 MiB, that is 3145728 bytes; the last
    // one may run past that. The size counts UTF-8 bytes, and a Cyrillic letter takes two, so
    // there are far fewer characters than bytes. The line ends in a blank, which the copy has to
    // keep.
    while (line.size() < (std::size_t{3} << 20)) {
        line += "Этот вопрос нарочно записан одной очень длинной строкой без переносов. ";
    }
    const std::string package = line + "\nОтвет: длинный.\nВопрос 2.\nКороткий?\nОтвет: да.\n";
    Start();
    Open(WriteBytes("dlinny.txt", package));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(StatusText()->text(), "Загружено 2 вопроса (UTF-8)");
    Press(Qt::Key_Right, Qt::ControlModifier);
    const QTextDocument* shown = QuestionPane()->document();
    EXPECT_GT(shown->blockCount(), 100);
    for (QTextBlock block = shown->firstBlock(); block.isValid(); block = block.next()) {
        // QTextBlock::length() counts the block's separator too, hence the 1 taken off. The
        // assertion is fatal so that a broken split reports one block instead of every one.
        ASSERT_LE(block.length() - 1, kDisplayBlockLength) << block.blockNumber();
    }
    QuestionPane()->setFocus();
    QuestionPane()->selectAll();
    Idle();
    ASSERT_TRUE(frame->RunCommand(ids::kCmdEditCopy));
    const std::string copied = QApplication::clipboard()->text().toStdString();
    // The breaks between display blocks are not part of the package. One line end per block left
    // in the copy would make it longer by at least a hundred bytes.
    EXPECT_EQ(copied.size(), line.size());
    // Compared inside EXPECT_TRUE on purpose: EXPECT_EQ would print both strings, megabytes each,
    // when they differ.
    EXPECT_TRUE(copied == line) << "the copy differs from the line";
    // Stepping, scrolling and the other panes go on as ever.
    QuestionPane()->verticalScrollBar()->setValue(QuestionPane()->verticalScrollBar()->maximum());
    Idle();
    Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Answer(), "Ответ: длинный.");
    Press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Question(), "Вопрос 2.\nКороткий?");
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(QuestionPane()->document()->blockCount(), shown->blockCount());
    EXPECT_EQ(StatusText()->text(), "Вопрос 1 из 2");
}

} // namespace
} // namespace halvestine::test
