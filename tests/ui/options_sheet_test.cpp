// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The options sheet, driven through its real window: the tests click the real controls, type
// into the real boxes and press OK or Cancel while the sheet runs modally.
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/ui/fakes.h"
#include "timer/ring_buttons.h"
#include "ui/common/dialog_layout.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/options/data_exchange.h"
#include "ui/options/options_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace halvestine {
namespace {

// Copies the string table's entry into a std::string, so that expectations compare with the
// resource itself and go on holding when its wording is edited.
std::string Text(int id) {
    return std::string(LoadString(id));
}

// The open sheet as a user sees it.
class Sheet {
public:
    // Does not own the window. Run builds a Sheet on its stack for the length of one script, and
    // the window is gone after DoModal returns, so neither a Sheet nor a control got from it may
    // be kept beyond the script.
    explicit Sheet(QDialog* window) : dialog(window) {}

    QDialog* Dialog() const { return dialog; }
    bool IsOpen() const { return dialog->isVisible(); }
    QTabBar* Tabs() const { return dialog->findChild<QTabBar*>(); }
    int CurrentTab() const { return Tabs()->currentIndex(); }
    // The page shown below the tabs, or nullptr while neither is.
    QWidget* VisiblePage() const {
        // The stack has to be looked up each time, since each opening makes a new window. Without
        // a stack the answer is nullptr, and callers that go on to use the page check for it
        // first.
        auto* stack = dialog->findChild<QStackedWidget*>();
        return stack ? stack->currentWidget() : nullptr;
    }

    // Finds a control by its resource id: the sheet gives each control its id in decimal as the
    // object name, and findChild matches name and type together. The result is nullptr when the
    // type does not fit, and also while the control's page has no window yet. The tests use that
    // second case to tell whether a page was ever shown.
    template <typename T> T* Get(int id) const {
        return dialog->findChild<T*>(QString::number(id));
    }
    QWidget* Control(int id) const { return Get<QWidget>(id); }
    QCheckBox* Check(int id) const { return Get<QCheckBox>(id); }
    QLineEdit* Box(int id) const { return Get<QLineEdit>(id); }
    // Needs the page of the box to have been shown once in this opening, for Box gives nullptr
    // before that and the pointer is used unchecked. The first page is there from the start; the
    // others need PickTab first.
    QString BoxText(int id) const { return Box(id)->text(); }

    // A failed ASSERT leaves only this method, not the test, so the script goes on after it with
    // the failure recorded. The same holds for Type.
    void Click(int id) const {
        QWidget* control = Control(id);
        ASSERT_NE(control, nullptr) << id;
        // Near the left edge: a check box reacts only over its indicator and text.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    }
    // Replaces the box's text by typing, as the user would.
    void Type(int id, const QString& text) const {
        // Works by key events and not by setText, so the box's own key handling has its say on
        // each character, as it has with a user. Selecting the whole text and pressing Delete
        // comes first, which means that an empty text is a way to empty the box.
        QLineEdit* box = Box(id);
        ASSERT_NE(box, nullptr) << id;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            // keyClick takes a plain char, so only ASCII can go that way. In "/typed/путь.wav" the
            // slashes, Latin letters and the dot arrive as key clicks and the four Cyrillic
            // letters by the other branch.
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                // Keys without a key code of their own arrive as text.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    // Only asks for the tab. The sheet may refuse to leave the current page, when a number is
    // malformed or the times are out of order, so a script that relies on the change has to check
    // CurrentTab afterwards.
    void PickTab(int index) const {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }
    QPushButton* Button(QDialogButtonBox::StandardButton which) const {
        return dialog->findChild<QDialogButtonBox*>()->button(which);
    }
    void PressOk() const { QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton); }
    void PressCancel() const {
        QTest::mouseClick(Button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }

private:
    QDialog* dialog;
};

// Holds a sheet together with the fakes it talks to. A test makes the sheet, sets the starting
// values through Values, drives the window in Run and reads Values again. The sheet object
// outlives its window, which is why the settings can be read after Run and why one sheet can be
// opened several times.
class OptionsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // settings path in a directory that does not exist.
        ASSERT_TRUE(directory.isValid());
        settingsFile = std::filesystem::path(directory.path().toStdString()) / "halvestine.cfg";
    }

    // A sheet of the first run: no settings file yet.
    CDorvantSheet& MakeSheet() {
        // The old sheet goes before the file does. A sheet may write its settings as it ends, and
        // a write after the removal would give the next sheet a settings file where the tests
        // count on a first run.
        sheet.reset();
        std::filesystem::remove(settingsFile);
        sheet.emplace(settingsFile);
        return *sheet;
    }
    // Needs a sheet, and the reference lasts only as long as that sheet: MakeSheet and emplace
    // both destroy the old one. A reference taken after MakeSheet stays good through any number of
    // Run calls.
    QuizSettings& Values() { return sheet->Settings(); }

    // Opens the sheet and runs the script inside it; a sheet the script leaves open is
    // cancelled afterwards so that no test blocks. Returns what DoModal returned.
    int Run(const std::function<void(Sheet&)>& script) {
        // Tells whether the timer's function got as far as the end of the script. It stays false
        // if the timer never fired or no modal dialog was found, and without it such a test would
        // pass having checked nothing. A failed ASSERT in the script returns from the script
        // alone, so ran still becomes true.
        bool ran = false;
        leftOpen = false;
        // DoModal blocks until the window closes, so the script has to be queued beforehand. A
        // zero timer fires once the sheet's own event loop turns, when the window is already the
        // active modal one. The locals captured by reference are still alive then, because Run is
        // waiting inside DoModal.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "the sheet is not open";
                return;
            }
            Sheet open(dialog);
            script(open);
            ran = true;
            // The dialog can still be asked here even if the script closed it: this function runs
            // inside the dialog's event loop, and DoModal has not returned yet. A sheet rejected
            // at this point makes Run return kIdCancel, so a refused OK and a forgotten close give
            // the same result; leftOpen tells them from a Cancel pressed by the script.
            if (dialog->isVisible()) {
                leftOpen = true;
                dialog->reject();
            }
        });
        const int result = sheet->DoModal(nullptr, files, messages);
        EXPECT_TRUE(ran);
        return result;
    }

    // Declared before the sheet and so destroyed after it: a sheet still alive at the end of a
    // test finishes while the directory of its settings file exists.
    QTemporaryDir directory;
    std::filesystem::path settingsFile;
    // Optional because a test decides when the sheet is made: by MakeSheet for a first run, or by
    // emplace after writing a settings file by hand, which MakeSheet would delete.
    std::optional<CDorvantSheet> sheet;
    // Records the boxes shown in place of real windows, which would block the test. The record
    // grows over several Run calls in one test, so a test that loops over cases either clears it
    // or expects it to stay empty throughout.
    test::RecordingMessageBoxes messages;
    test::FakeFileChooser files;
    bool leftOpen = false;
};

// Pins down the first run: the tabs and buttons, the start values of the first page and which of
// its controls can be used. No settings file exists, so the values seen are the program's own
// defaults.
TEST_F(OptionsSheetTest, FirstOpeningShowsTheDefaultsWithTheirEnableStates) {
    MakeSheet();
    struct Expected {
        int id;
        bool enabled;
        const char* text; // nullptr for a control without a box text
    };
    // With the three switches off, the time, arrows, sound and browse button of the first and
    // third warnings are disabled. The main time differs: its box and arrows stay enabled, because
    // the time itself applies without a warning, and the second switch governs only the sound and
    // its browse button.
    const std::vector<Expected> expected = {
        {ids::kIdcFirstWarningGroup, true, nullptr},
        {ids::kIdcNotification1, true, nullptr},
        {ids::kIdcTime1, false, "50"},
        {ids::kIdcSpin1, false, nullptr},
        {ids::kIdcSound1, false, ""},
        {ids::kIdcBrowse1, false, nullptr},
        {ids::kIdcMainTimeLabel, true, nullptr},
        {ids::kIdcTime2, true, "60"},
        {ids::kIdcSpin2, true, nullptr},
        {ids::kIdcNotification2, true, nullptr},
        {ids::kIdcSound2, false, ""},
        {ids::kIdcBrowse2, false, nullptr},
        {ids::kIdcNotification3, true, nullptr},
        {ids::kIdcTime3, false, "70"},
        {ids::kIdcSpin3, false, nullptr},
        {ids::kIdcSound3, false, ""},
        {ids::kIdcBrowse3, false, nullptr},
        {ids::kIdcTournamentWarnings, true, nullptr},
    };
    const int result = Run([&](Sheet& s) {
        EXPECT_EQ(s.Dialog()->windowTitle().toStdString(), Text(ids::kIdsOptionsCaption));
        ASSERT_EQ(s.Tabs()->count(), 3);
        EXPECT_EQ(s.Tabs()->tabText(0), QStringLiteral("Оповещения"));
        EXPECT_EQ(s.Tabs()->tabText(1), QStringLiteral("Прочее"));
        EXPECT_EQ(s.Tabs()->tabText(2), QStringLiteral("Брейн-ринг"));
        EXPECT_EQ(s.CurrentTab(), 0);
        // Exactly two buttons, so neither Apply nor Help has slipped in beside OK and Cancel.
        const auto buttons = s.Dialog()->findChild<QDialogButtonBox*>()->buttons();
        EXPECT_EQ(buttons.size(), 2);
        EXPECT_NE(s.Button(QDialogButtonBox::Ok), nullptr);
        EXPECT_NE(s.Button(QDialogButtonBox::Cancel), nullptr);

        for (const Expected& e : expected) {
            QWidget* control = s.Control(e.id);
            ASSERT_NE(control, nullptr) << e.id;
            EXPECT_EQ(control->isEnabled(), e.enabled) << e.id;
            if (e.text != nullptr) {
                EXPECT_EQ(s.BoxText(e.id).toStdString(), e.text) << e.id;
            }
        }
        for (const int id :
             {ids::kIdcNotification1, ids::kIdcNotification2, ids::kIdcNotification3}) {
            EXPECT_EQ(s.Check(id)->checkState(), Qt::Unchecked) << id;
        }
        // The limits 1 and 999 bind the arrows only. A number typed into the box may lie outside
        // them, as the test of typed numbers shows with 0 and 123456.
        for (const int id : {ids::kIdcSpin1, ids::kIdcSpin2, ids::kIdcSpin3}) {
            auto* arrows = s.Get<UpDownControl>(id);
            ASSERT_NE(arrows, nullptr) << id;
            EXPECT_EQ(arrows->Lower(), 1) << id;
            EXPECT_EQ(arrows->Upper(), 999) << id;
        }
        // The page fits whole inside the sheet.
        QWidget* page = s.Control(ids::kIdcNotification1)->parentWidget();
        // A widget's geometry is given in its parent's coordinates, so the page's corner is mapped
        // to the dialog before it is compared with the dialog's rectangle. Comparing the raw
        // geometry would miss the offset of the tabs above the page.
        const QRect shownArea(page->mapTo(s.Dialog(), QPoint(0, 0)), page->size());
        EXPECT_TRUE(s.VisiblePage()->rect().contains(page->geometry()));
        EXPECT_TRUE(s.Dialog()->rect().contains(shownArea));
        EXPECT_GT(page->width(), 0);
        // "Прочее" gets its window only when it is first shown.
        EXPECT_EQ(s.Control(ids::kIdcAutoAnswer), nullptr);
        s.PressCancel();
    });
    EXPECT_EQ(result, ids::kIdCancel);
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(messages.boxes.empty());
}

// A click on a switch does two things: it takes the page's boxes into the settings, then sets
// which controls are enabled. The second click here is the telling one, as it switches the group
// off and yet must take the 40 and the path typed just before.
TEST_F(OptionsSheetTest, FirstWarningSwitchEnablesItsControlsAndUncheckingKeepsTheirContents) {
    MakeSheet();
    const int dependents[] = {ids::kIdcTime1, ids::kIdcSpin1, ids::kIdcSound1, ids::kIdcBrowse1};
    const int others[] = {ids::kIdcSound2, ids::kIdcBrowse2, ids::kIdcTime3, ids::kIdcSound3};
    Run([&](Sheet& s) {
        s.Click(ids::kIdcNotification1);
        EXPECT_TRUE(s.Check(ids::kIdcNotification1)->isChecked());
        EXPECT_EQ(Values().Notification1, 1);
        for (const int id : dependents) {
            EXPECT_TRUE(s.Control(id)->isEnabled()) << id;
        }
        // The switches work apart from each other: turning the first warning on must leave the
        // controls of the other two disabled.
        for (const int id : others) {
            EXPECT_FALSE(s.Control(id)->isEnabled()) << id;
        }

        s.Type(ids::kIdcTime1, QStringLiteral("40"));
        s.Type(ids::kIdcSound1, QStringLiteral("/sounds/first.wav"));
        s.Click(ids::kIdcNotification1);
        EXPECT_EQ(Values().Notification1, 0);
        for (const int id : dependents) {
            EXPECT_FALSE(s.Control(id)->isEnabled()) << id;
        }
        EXPECT_EQ(s.BoxText(ids::kIdcTime1), QStringLiteral("40"));
        EXPECT_EQ(s.BoxText(ids::kIdcSound1), QStringLiteral("/sounds/first.wav"));
        // The click took the whole page.
        EXPECT_EQ(Values().Time1, 40);
        EXPECT_EQ(Values().Sound1, "/sounds/first.wav");
        s.PressCancel();
    });
    EXPECT_TRUE(messages.boxes.empty());
}

// One setting of the first page and the message that leaving it must bring. The switches are int
// and not bool because a stored 2 counts as on as well, and one of the cases needs it.
struct OrderCase {
    const char* name;
    int notification1;
    int time1;
    int time2;
    int notification3;
    int time3;
    int expectedMessage; // 0: the page may be left
};

// GoogleTest finds this by the type's namespace and uses it to print a parameter in a failure.
// Without it the struct would be shown as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

// The enumerators index kLeaveNames by their value, so both lists must keep the same order and
// length.
enum class Leave { ByOk, ByTab, ByCtrlTab };
const char* const kLeaveNames[] = {"Ok", "Tab", "CtrlTab"};

void PrintTo(Leave leave, std::ostream* out) {
    *out << kLeaveNames[static_cast<int>(leave)];
}

// Runs each order case with each way of leaving the page: 8 cases by 3 ways make 24 tests.
class OrderChecks : public OptionsSheetTest,
                    public ::testing::WithParamInterface<std::tuple<OrderCase, Leave>> {};

// Leaving the page by OK, by picking "Прочее" or by Ctrl+Tab runs the same checks.
TEST_P(OrderChecks, LeavingTheNotificationsPage) {
    const auto& [c, leave] = GetParam();
    // Worked out ahead of the script because a C++17 lambda cannot capture a structured binding;
    // the script uses these plain bools and never names c or leave.
    const bool byOk = leave == Leave::ByOk;
    const bool byTab = leave == Leave::ByTab;
    MakeSheet();
    // Set before Run, since the boxes are filled from the settings when the sheet opens. A later
    // change to Values would not reach the boxes by itself.
    Values().Notification1 = c.notification1;
    Values().Time1 = c.time1;
    Values().Time2 = c.time2;
    Values().Notification3 = c.notification3;
    Values().Time3 = c.time3;
    const bool left = c.expectedMessage == 0;
    const int result = Run([&](Sheet& s) {
        if (byOk) {
            s.PressOk();
            EXPECT_EQ(s.IsOpen(), !left);
        } else {
            if (byTab) {
                s.PickTab(1);
            } else {
                // The key goes to a box inside the page and not to the dialog, so this also checks
                // that the sheet gets Ctrl+Tab while the focus is in a control.
                QTest::keyClick(s.Box(ids::kIdcTime2), Qt::Key_Tab, Qt::ControlModifier);
            }
            EXPECT_EQ(s.CurrentTab(), left ? 1 : 0);
            // The second page gets its window on first being shown, so finding its check box
            // proves that the page was reached, and finding none proves that the refusal came
            // before the page was made.
            EXPECT_EQ(s.Control(ids::kIdcAutoAnswer) != nullptr, left);
            // Checks the page itself and not only the tab's index, for the two could disagree
            // after a refusal. The check box sits in the page and the page in the stack's widget,
            // hence the two steps up.
            EXPECT_EQ(s.VisiblePage() ==
                          s.Control(ids::kIdcNotification1)->parentWidget()->parentWidget(),
                      !left);
        }
    });
    // Only an accepted OK gives kIdOk. After a refusal, and after a change of tab that went
    // through, the sheet is still open at the end of the script and Run cancels it.
    EXPECT_EQ(result, byOk && left ? ids::kIdOk : ids::kIdCancel);
    if (left) {
        EXPECT_TRUE(messages.boxes.empty());
    } else {
        // One box even if both rules are broken: the checks stop at the first failure.
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, Text(c.expectedMessage));
        EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Stop);
        EXPECT_TRUE(messages.boxes[0].hasOwner);
    }
    // Whatever the checks said, the values stay as taken.
    EXPECT_EQ(Values().Time1, c.time1);
    EXPECT_EQ(Values().Time3, c.time3);
}

// The rules seen here: a first warning that is on must come strictly before the main time, and a
// second one that is on strictly after it. With 60 as the main time, 59 and 61 pass together while
// 60 fails on either side. A switch that is off frees its time from the rule, so 60 and 10 pass
// there. There is no lower limit, so -5 counts as earlier than 60. When both rules are broken, as
// with 70 and 50, the first warning is the one reported.
const OrderCase kOrderCases[] = {
    {"FirstEqualsMain", 1, 60, 60, 0, 70, ids::kIdsFirstWarningTooLate},
    {"FirstOffSameTimes", 0, 60, 60, 0, 60, 0},
    {"FirstAfterMainSecondBeforeIt", 1, 70, 60, 1, 50, ids::kIdsFirstWarningTooLate},
    {"SecondEqualsMain", 0, 50, 60, 1, 60, ids::kIdsSecondWarningTooEarly},
    {"SecondOffBeforeMain", 1, 59, 60, 0, 10, 0},
    {"BothInOrder", 1, 59, 60, 1, 61, 0},
    {"NegativeFirst", 1, -5, 60, 0, 70, 0},
    {"SecondSwitchStoredAsTwo", 0, 50, 60, 2, 60, ids::kIdsSecondWarningTooEarly},
};

// Gives each test a readable name, such as FirstEqualsMain_Ok. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, so a new case's name may hold no spaces or
// dashes.
std::string OrderCaseName(const ::testing::TestParamInfo<OrderChecks::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + "_" +
           kLeaveNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderChecks,
                         ::testing::Combine(::testing::ValuesIn(kOrderCases),
                                            ::testing::Values(Leave::ByOk, Leave::ByTab,
                                                              Leave::ByCtrlTab)),
                         OrderCaseName);

TEST_F(OptionsSheetTest, OnlyTheFirstBrokenRuleIsReportedAndTheNextOkReportsTheSecond) {
    MakeSheet();
    Run([&](Sheet& s) {
        s.Click(ids::kIdcNotification1);
        s.Click(ids::kIdcNotification3);
        // Against the main time of 60, both 70 for the first warning and 50 for the second are
        // wrong, yet one OK reports only the first.
        s.Type(ids::kIdcTime1, QStringLiteral("70"));
        s.Type(ids::kIdcTime3, QStringLiteral("50"));
        s.PressOk();
        ASSERT_TRUE(s.IsOpen());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{Text(ids::kIdsFirstWarningTooLate)});

        // Mends the first rule alone: 30 is before 60, so the check gets on to the second warning,
        // whose 50 is still too early.
        s.Type(ids::kIdcTime1, QStringLiteral("30"));
        s.PressOk();
        ASSERT_TRUE(s.IsOpen());
        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{Text(ids::kIdsFirstWarningTooLate),
                                            Text(ids::kIdsSecondWarningTooEarly)}));

        // Now 30, 60 and 90 are in order. The sheet closes and the count of boxes stays at two.
        s.Type(ids::kIdcTime3, QStringLiteral("90"));
        s.PressOk();
        EXPECT_FALSE(s.IsOpen());
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(Values().Time1, 30);
    EXPECT_EQ(Values().Time3, 90);
}

// Shows how far a taking gets when one box is bad. The boxes are read in a fixed order and reading
// stops at the first failure; what was read before it is kept in the settings, and what comes
// after keeps its old value.
TEST_F(OptionsSheetTest, EmptiedMainTimeStopsTheTakingAtThatBox) {
    MakeSheet();
    Values().Sound1 = "/stored/one.wav";
    Run([&](Sheet& s) {
        // These clicks take the page too, while its boxes still hold valid numbers, so both
        // switches are in the settings before OK and no message has come up.
        s.Click(ids::kIdcNotification1);
        s.Click(ids::kIdcNotification3);
        ASSERT_TRUE(messages.boxes.empty());
        // Nothing below is taken until OK.
        s.Type(ids::kIdcTime1, QStringLiteral("30"));
        s.Type(ids::kIdcTime2, QString());
        s.Type(ids::kIdcTime3, QStringLiteral("90"));
        s.Type(ids::kIdcSound1, QStringLiteral("/typed/one.wav"));

        s.PressOk();
        EXPECT_TRUE(s.IsOpen());
        EXPECT_EQ(s.CurrentTab(), 0);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, Text(ids::kIdsEnterInteger));
        EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Warning);
        // Asks the dialog for its focus widget and not the application for its own, so the check
        // does not depend on the window being active on the desktop.
        EXPECT_EQ(s.Dialog()->focusWidget(), s.Box(ids::kIdcTime2));

        // Leaving by the tab fails the same way.
        s.PickTab(1);
        EXPECT_EQ(s.CurrentTab(), 0);
        EXPECT_EQ(messages.boxes.size(), 2u);
    });
    EXPECT_TRUE(leftOpen);
    // The order of reading shows in these values. The first time was reached, so it is 30; the
    // emptied main time failed and keeps 60; the third time and the sound come later and keep 70
    // and the stored path, although 90 and another path were typed.
    EXPECT_EQ(Values().Notification1, 1);
    EXPECT_EQ(Values().Notification3, 1);
    EXPECT_EQ(Values().Time1, 30);
    EXPECT_EQ(Values().Time2, 60);
    EXPECT_EQ(Values().Time3, 70);
    EXPECT_EQ(Values().Notification2, 0);
    EXPECT_EQ(Values().Sound1, "/stored/one.wav");
}

TEST_F(OptionsSheetTest, FailingBoxGetsTheFocusWithItsTextSelected) {
    MakeSheet();
    Values().Notification3 = 1;
    Values().Time3 = -12;
    Run([&](Sheet& s) {
        EXPECT_EQ(s.BoxText(ids::kIdcTime3), QStringLiteral("-12"));
        // A program-set text the rule refuses: two numbers in one box.
        s.Box(ids::kIdcTime3)->setText(QStringLiteral("1 2"));
        // Moves the focus away first. Otherwise the box might have had the focus already, and the
        // check below would prove nothing.
        s.Box(ids::kIdcTime2)->setFocus();
        s.PressOk();
        EXPECT_TRUE(s.IsOpen());
        QLineEdit* box = s.Box(ids::kIdcTime3);
        EXPECT_EQ(s.Dialog()->focusWidget(), box);
        EXPECT_EQ(box->selectedText(), QStringLiteral("1 2"));
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Text(ids::kIdsEnterInteger)});
    // A text that is not a number leaves the setting as it was, here the -12 put in before the
    // sheet opened.
    EXPECT_EQ(Values().Time3, -12);
}

// Typed numbers need only be whole numbers that keep the order rules. For example, 1000 as the
// main time passes with the first warning on at 50, because the second warning is off and its 70
// is not compared. In the last case both switches are off, so a main time of 7 passes too, and the
// leading zeros of 007 do not make it octal.
TEST_F(OptionsSheetTest, TypedNumbersOutsideTheArrowRangeAreTaken) {
    struct Case {
        int notification1;
        int notification3;
        int box;
        const char* typed;
        // Points at the setting the typed box belongs to, so one loop can check different fields.
        // It must match the box in the same row.
        int QuizSettings::*value;
        int expected;
    };
    // The order rules still apply, with 50, 60 and 70 in the other boxes.
    const Case cases[] = {
        {1, 0, ids::kIdcTime1, "0", &QuizSettings::Time1, 0},
        {1, 0, ids::kIdcTime2, "1000", &QuizSettings::Time2, 1000},
        {0, 1, ids::kIdcTime3, "123456", &QuizSettings::Time3, 123456},
        {0, 0, ids::kIdcTime2, "007", &QuizSettings::Time2, 7},
    };
    for (const Case& c : cases) {
        // The recorder belongs to the fixture and would carry the boxes of one case over to the
        // next.
        messages.boxes.clear();
        MakeSheet();
        Values().Notification1 = c.notification1;
        Values().Notification3 = c.notification3;
        Run([&](Sheet& s) {
            s.Type(c.box, QString::fromLatin1(c.typed));
            s.PressOk();
            EXPECT_FALSE(s.IsOpen()) << c.typed;
        });
        EXPECT_TRUE(messages.boxes.empty()) << c.typed;
        EXPECT_EQ(Values().*c.value, c.expected) << c.typed;
    }
}

// Cancel does not roll anything back: it only leaves out what was typed since the last taking. The
// three ways of closing must agree on this.
TEST_F(OptionsSheetTest, CancelAfterASwitchClickKeepsWhatTheClickTook) {
    enum class Close { CancelButton, Escape, CloseBox };
    for (const Close close : {Close::CancelButton, Close::Escape, Close::CloseBox}) {
        MakeSheet();
        const int result = Run([&](Sheet& s) {
            // With the first warning on this breaks the order rule, yet a click takes it
            // without a check.
            s.Type(ids::kIdcTime2, QStringLiteral("40"));
            s.Click(ids::kIdcNotification1);
            // Typed after the click, so nothing takes it before the sheet closes: the first time
            // stays 50, while the 40 typed before the click is kept.
            s.Type(ids::kIdcTime1, QStringLiteral("10"));
            switch (close) {
            case Close::CancelButton:
                s.PressCancel();
                break;
            case Close::Escape:
                QTest::keyClick(s.Box(ids::kIdcTime1), Qt::Key_Escape);
                break;
            case Close::CloseBox:
                // Closing a visible dialog by its window frame ends in a reject, so it has to come
                // out as a Cancel.
                s.Dialog()->close();
                break;
            }
            EXPECT_FALSE(s.IsOpen());
        });
        EXPECT_EQ(result, ids::kIdCancel);
        EXPECT_EQ(Values().Notification1, 1);
        EXPECT_EQ(Values().Time2, 40);
        EXPECT_EQ(Values().Time1, 50);
        EXPECT_TRUE(messages.boxes.empty());
    }
}

// The second page has no taking at a click, unlike the switches of the first. Its boxes reach the
// settings when the page is left or at OK, and a Cancel after leaving keeps them. So only Cancel
// pressed on the page itself loses the clicks.
TEST_F(OptionsSheetTest, OtherPageCheckBoxesAreTakenOnlyWhenThePageIsLeftOrAtOk) {
    struct Case {
        const char* name;
        bool backToFirstPage;
        bool ok;
        bool taken;
    };
    const Case cases[] = {
        {"CancelOnThePage", false, false, false},
        {"CancelAfterLeaving", true, false, true},
        {"OkOnThePage", false, true, true},
        {"OkAfterLeaving", true, true, true},
    };
    for (const Case& c : cases) {
        MakeSheet();
        Run([&](Sheet& s) {
            s.PickTab(1);
            ASSERT_EQ(s.CurrentTab(), 1) << c.name;
            // The two boxes start out opposite, one off and one on, so a click on each checks both
            // directions: AutoAnswer goes from 0 to 1 and SaveOnExit from 1 to 0.
            EXPECT_FALSE(s.Check(ids::kIdcAutoAnswer)->isChecked());
            EXPECT_TRUE(s.Check(ids::kIdcSaveOnExit)->isChecked());
            s.Click(ids::kIdcAutoAnswer);
            s.Click(ids::kIdcSaveOnExit);
            EXPECT_EQ(Values().AutoAnswer, 0) << c.name;
            if (c.backToFirstPage) {
                s.PickTab(0);
                EXPECT_EQ(s.CurrentTab(), 0) << c.name;
            }
            c.ok ? s.PressOk() : s.PressCancel();
        });
        EXPECT_FALSE(leftOpen) << c.name;
        EXPECT_EQ(Values().AutoAnswer, c.taken ? 1 : 0) << c.name;
        EXPECT_EQ(Values().SaveOnExit, c.taken ? 0 : 1) << c.name;
    }
}

TEST_F(OptionsSheetTest, TimerAndPlayersSwitchesShowTheirDefaultsAndAreTakenAtOk) {
    MakeSheet();
    Run([&](Sheet& s) {
        s.PickTab(1);
        ASSERT_EQ(s.CurrentTab(), 1);
        EXPECT_FALSE(s.Check(ids::kIdcCountdown)->isChecked());
        EXPECT_TRUE(s.Check(ids::kIdcTimeParts)->isChecked());
        EXPECT_TRUE(s.Check(ids::kIdcPlayersAnswer)->isChecked());
        EXPECT_FALSE(s.Check(ids::kIdcReopenLast)->isChecked());
        EXPECT_EQ(s.Check(ids::kIdcCountdown)->text(), "Обратный отсчёт на панели таймера");
        EXPECT_EQ(s.Check(ids::kIdcPlayersAnswer)->text(), "Показывать ответ на экране игроков");
        EXPECT_EQ(s.Check(ids::kIdcReopenLast)->text(),
                  "При запуске открывать последний пакет на том же вопросе");
        // Each of the four is flipped from its default, so no expected value below could come from
        // a switch that was simply left alone.
        for (const int id : {ids::kIdcCountdown, ids::kIdcTimeParts, ids::kIdcPlayersAnswer,
                             ids::kIdcReopenLast}) {
            s.Click(id);
        }
        s.PressOk();
    });
    ASSERT_FALSE(leftOpen);
    EXPECT_EQ(Values().Countdown, 1);
    EXPECT_EQ(Values().TimeParts, 0);
    EXPECT_EQ(Values().PlayersAnswer, 0);
    EXPECT_EQ(Values().ReopenLast, 1);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OptionsSheetTest, EveryOpeningStartsOnTheFirstPageWithTheStoredValues) {
    MakeSheet();
    Run([&](Sheet& s) {
        s.Click(ids::kIdcNotification3);
        s.Type(ids::kIdcTime3, QStringLiteral("75"));
        s.PickTab(1);
        ASSERT_EQ(s.CurrentTab(), 1);
        s.Click(ids::kIdcAutoAnswer);
        s.PressOk();
    });
    // Fatal on purpose: if OK had been refused, the second opening would have nothing stored to
    // show and the rest would mislead.
    ASSERT_FALSE(leftOpen);
    // The pages' windows went with the sheet's.
    for (QWidget* widget : QApplication::allWidgets()) {
        EXPECT_NE(widget->objectName(), QString::number(ids::kIdcNotification1));
        EXPECT_NE(widget->objectName(), QString::number(ids::kIdcAutoAnswer));
    }
    // Looks for any dialog left at top level, hidden ones too. A window kept from the first
    // opening could let the second show old boxes instead of the stored values.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QDialog*>(top), nullptr) << "the sheet's window outlived it";
    }

    // The same sheet object opened again. It had been closed on the second page, yet it starts on
    // the first, and the second page must be filled anew from the settings when it is picked.
    Run([&](Sheet& s) {
        EXPECT_EQ(s.CurrentTab(), 0);
        EXPECT_TRUE(s.Check(ids::kIdcNotification3)->isChecked());
        EXPECT_EQ(s.BoxText(ids::kIdcTime3), QStringLiteral("75"));
        EXPECT_TRUE(s.Control(ids::kIdcTime3)->isEnabled());
        // The first warning was never switched on, so its time is still disabled beside the
        // enabled third one.
        EXPECT_FALSE(s.Control(ids::kIdcTime1)->isEnabled());
        s.PickTab(1);
        EXPECT_TRUE(s.Check(ids::kIdcAutoAnswer)->isChecked());
        s.PressCancel();
    });
    EXPECT_EQ(Values().Time3, 75);
    EXPECT_EQ(Values().AutoAnswer, 1);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OptionsSheetTest, SwitchOutsideZeroToTwoIsShownUncheckedAndResetOnlyOnShownPages) {
    {
        // Edited by hand.
        std::ofstream out(settingsFile, std::ios::binary);
        // The stream is binary, so the \r\n ends are written as they stand. The values 5, -1 and 7
        // lie outside the 0 to 2 that a switch can show.
        out << "[Notification]\r\nNotification1=5\r\nNotification3=-1\r\n"
               "[Other]\r\nAutoAnswer=7\r\n";
    }
    // Not MakeSheet, which would remove the file just written. Loading keeps the odd numbers as
    // they are, as the three checks below confirm; they are only corrected when a page shows them.
    sheet.emplace(settingsFile);
    ASSERT_EQ(Values().Notification1, 5);
    ASSERT_EQ(Values().Notification3, -1);
    ASSERT_EQ(Values().AutoAnswer, 7);
    Run([&](Sheet& s) {
        EXPECT_EQ(s.Check(ids::kIdcNotification1)->checkState(), Qt::Unchecked);
        EXPECT_FALSE(s.Control(ids::kIdcTime1)->isEnabled());
        EXPECT_EQ(s.Check(ids::kIdcNotification3)->checkState(), Qt::Unchecked);
        s.PressCancel();
    });
    // Reset to 0 in spite of the Cancel: showing the page was enough. The 7 on the second page
    // stays until the second Run below picks that tab.
    EXPECT_EQ(Values().Notification1, 0);
    EXPECT_EQ(Values().Notification3, 0);
    EXPECT_EQ(Values().AutoAnswer, 7) << "a page not shown is not touched";

    Run([&](Sheet& s) {
        s.PickTab(1);
        EXPECT_FALSE(s.Check(ids::kIdcAutoAnswer)->isChecked());
        s.PressCancel();
    });
    EXPECT_EQ(Values().AutoAnswer, 0);
}

// A stored 2 is shown as a third, partly checked state and counts as on, so its sound box is
// enabled. The click on the other switch takes the whole page, and the 2 must come through that
// unchanged. Clicked itself, the switch goes from 2 to 1 and then to 0, and does not come back to
// 2.
TEST_F(OptionsSheetTest, SwitchStoredAsTwoStaysTwoUntilClicked) {
    MakeSheet();
    Values().Notification2 = 2;
    Run([&](Sheet& s) {
        EXPECT_EQ(s.Check(ids::kIdcNotification2)->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(s.Control(ids::kIdcSound2)->isEnabled());
        s.Click(ids::kIdcNotification1);
        EXPECT_EQ(Values().Notification2, 2);
        s.Click(ids::kIdcNotification2);
        EXPECT_EQ(Values().Notification2, 1);
        s.Click(ids::kIdcNotification2);
        EXPECT_EQ(Values().Notification2, 0) << "after one click it is a plain switch";
        EXPECT_FALSE(s.Control(ids::kIdcSound2)->isEnabled());
        s.PressCancel();
    });
}

// The browse button takes the page before it opens the chooser. So the chooser starts from the
// path just typed and not from the stored one, and that path and the time 45 stay in the settings
// even when both the chooser and the sheet are cancelled.
TEST_F(OptionsSheetTest, BrowseConfirmedStoresThePathAndCancelledKeepsTheBoxText) {
    for (const bool confirm : {true, false}) {
        MakeSheet();
        Values().Notification2 = 1;
        Values().Sound2 = "/stored/old.wav";
        files.requests.clear();
        // The fake chooser's reply: a path stands for a confirmed choice, nullopt for a cancelled
        // one. The requests are cleared as well, so that the count below covers one round only.
        files.answers = {confirm ? std::optional<std::filesystem::path>("/chosen/new.wav")
                                 : std::nullopt};
        Run([&](Sheet& s) {
            s.Type(ids::kIdcSound2, QStringLiteral("/typed/typed.wav"));
            s.Type(ids::kIdcTime2, QStringLiteral("45"));
            s.Click(ids::kIdcBrowse2);
            EXPECT_EQ(s.BoxText(ids::kIdcSound2), confirm ? QStringLiteral("/chosen/new.wav")
                                                          : QStringLiteral("/typed/typed.wav"));
            s.PressCancel();
        });
        ASSERT_EQ(files.requests.size(), 1u) << confirm;
        const FileRequest& request = files.requests[0];
        EXPECT_EQ(request.filter, Text(ids::kIdsSoundFilter));
        EXPECT_EQ(request.defaultExtension, ".wav");
        EXPECT_EQ(request.initialFile, std::filesystem::path("/typed/typed.wav"));
        // The chooser may return a file that does not exist yet, and the sheet stores what it
        // gets.
        EXPECT_FALSE(request.mustExist);
        EXPECT_TRUE(files.ownerGiven);
        EXPECT_EQ(Values().Sound2, confirm ? "/chosen/new.wav" : "/typed/typed.wav");
        EXPECT_EQ(Values().Time2, 45) << "the click took the page first";
        EXPECT_EQ(Values().Sound1, "");
        EXPECT_TRUE(messages.boxes.empty());
    }
}

// The browse goes on although the page could not be taken. The first time is read as 20, the
// emptied main time fails with a message, and the sound box is not reached. The boxes are then
// filled again from the settings: the main time shows 60 once more, and the typed sound path gives
// way to the stored one, which the chooser starts from.
TEST_F(OptionsSheetTest, BrowseAfterAFailedTakingPutsBackTheBoxesItDidNotReach) {
    MakeSheet();
    Values().Notification1 = 1;
    Values().Sound1 = "/stored/one.wav";
    files.answers = {"/chosen/one.wav"};
    Run([&](Sheet& s) {
        s.Type(ids::kIdcTime1, QStringLiteral("20"));
        s.Type(ids::kIdcTime2, QString());
        s.Type(ids::kIdcSound1, QStringLiteral("/typed/one.wav"));
        s.Click(ids::kIdcBrowse1);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{Text(ids::kIdsEnterInteger)});
        EXPECT_EQ(s.BoxText(ids::kIdcTime2), QStringLiteral("60"));
        EXPECT_EQ(s.BoxText(ids::kIdcSound1), QStringLiteral("/chosen/one.wav"));
        s.PressCancel();
    });
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].initialFile, std::filesystem::path("/stored/one.wav"));
    EXPECT_EQ(Values().Time1, 20);
    EXPECT_EQ(Values().Time2, 60);
    EXPECT_EQ(Values().Sound1, "/chosen/one.wav");
}

TEST_F(OptionsSheetTest, TournamentButtonSetsExactlyTheThreeWarningsWithTheBuiltInSignals) {
    MakeSheet();
    // Good for the whole test, as the sheet is made once and stays. The warnings start from
    // switches, times and sounds that all differ from what the button sets, so each of the nine
    // changes shows.
    QuizSettings& v = Values();
    v.Notification1 = 0;
    v.Time1 = 10;
    v.Sound1 = "/my/one.wav";
    v.Notification2 = 0;
    v.Time2 = 20;
    v.Sound2 = "/my/two.wav";
    v.Notification3 = 0;
    v.Time3 = 30;
    v.Sound3 = "/my/three.wav";
    // Three settings the button has no business with. The first two are set against their
    // first-run values of 0 and 1, so a button that restored the defaults at large would be caught
    // by the checks at the end.
    v.AutoAnswer = 1;
    v.SaveOnExit = 0;
    v.FontSize = 31;
    Run([&](Sheet& s) {
        s.Click(ids::kIdcTournamentWarnings);
        // Shown at once, every warning's controls enabled.
        for (const int id :
             {ids::kIdcNotification1, ids::kIdcNotification2, ids::kIdcNotification3}) {
            // Fully checked, not partly: the button stores 1 and not 2.
            EXPECT_EQ(s.Check(id)->checkState(), Qt::Checked) << id;
        }
        EXPECT_EQ(s.BoxText(ids::kIdcTime1), QStringLiteral("50"));
        EXPECT_EQ(s.BoxText(ids::kIdcTime2), QStringLiteral("60"));
        EXPECT_EQ(s.BoxText(ids::kIdcTime3), QStringLiteral("70"));
        for (const int id :
             {ids::kIdcSound1, ids::kIdcSound2, ids::kIdcSound3, ids::kIdcTime1, ids::kIdcTime3,
              ids::kIdcBrowse1, ids::kIdcBrowse2, ids::kIdcBrowse3}) {
            EXPECT_TRUE(s.Control(id)->isEnabled()) << id;
        }
        // An empty path is what stands for the built-in signal, so the paths set above must be
        // gone and not just ignored.
        for (const int id : {ids::kIdcSound1, ids::kIdcSound2, ids::kIdcSound3}) {
            EXPECT_EQ(s.BoxText(id), QString()) << id;
        }
        s.PressOk();
    });
    EXPECT_FALSE(leftOpen) << "the times are in order";
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(v.Notification1, 1);
    EXPECT_EQ(v.Time1, 50);
    EXPECT_EQ(v.Sound1, "");
    EXPECT_EQ(v.Notification2, 1);
    EXPECT_EQ(v.Time2, 60);
    EXPECT_EQ(v.Sound2, "");
    EXPECT_EQ(v.Notification3, 1);
    EXPECT_EQ(v.Time3, 70);
    EXPECT_EQ(v.Sound3, "");
    // Nothing else.
    EXPECT_EQ(v.AutoAnswer, 1);
    EXPECT_EQ(v.SaveOnExit, 0);
    EXPECT_EQ(v.FontSize, 31);
}

TEST_F(OptionsSheetTest, AnEmptySoundBoxShowsThatTheBuiltInSignalPlays) {
    MakeSheet();
    Values().Notification1 = 1; // its box enabled, the others disabled
    Run([&](Sheet& s) {
        for (const int id : {ids::kIdcSound1, ids::kIdcSound2, ids::kIdcSound3}) {
            QLineEdit* box = s.Box(id);
            EXPECT_EQ(box->text(), QString()) << id;
            EXPECT_EQ(box->placeholderText().toStdString(), Text(ids::kIdsBuiltInSignal)) << id;
            // The words are drawn, enabled or not.
            const QImage shown = box->grab().toImage();
            const QString placeholder = box->placeholderText();
            // Draws the box a second time without the words. If both pictures were the same, the
            // placeholder would be set but not visible, for instance because a disabled box hides
            // it, and two of the three boxes are disabled here.
            box->setPlaceholderText(QString());
            EXPECT_NE(box->grab().toImage(), shown) << id;
            box->setPlaceholderText(placeholder);
        }
        s.PressCancel();
    });
}

TEST_F(OptionsSheetTest, BrowseOpensAmongTheInstalledSignalsOrBesideTheSoundChosenBefore) {
    const std::filesystem::path data = std::filesystem::path(directory.path().toStdString());
    // The signals are looked for in halvestine/sounds under each folder of XDG_DATA_DIRS, so
    // pointing that variable at the temporary directory makes this folder the installed one.
    const std::filesystem::path installed = data / "halvestine" / "sounds";
    std::filesystem::create_directories(installed);
    const QByteArray before = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(data.string()));
    MakeSheet();
    Values().Notification1 = Values().Notification2 = 1;
    Values().Sound2 = "/stored/gong.ogg";
    Run([&](Sheet& s) {
        s.Click(ids::kIdcBrowse1);
        s.Click(ids::kIdcBrowse2);
        s.PressCancel();
    });
    // The variable belongs to the whole process. It is put back ahead of the ASSERT below, which
    // could otherwise leave the test early and let later tests see the temporary directory.
    qputenv("XDG_DATA_DIRS", before);
    ASSERT_EQ(files.requests.size(), 2u);
    // A request names either a folder or a file. With no sound chosen the file is empty and the
    // folder is the installed one, in canonical form because the temporary directory may be
    // reached through a link. With a sound stored the file is given and the folder stays empty.
    EXPECT_EQ(files.requests[0].initialFile, std::filesystem::path());
    EXPECT_EQ(files.requests[0].initialFolder, std::filesystem::canonical(installed));
    EXPECT_EQ(files.requests[1].initialFile, std::filesystem::path("/stored/gong.ogg"));
    EXPECT_EQ(files.requests[1].initialFolder, std::filesystem::path());
}

// The paths are not typed or changed, only shown and taken back at OK. The first has 40005
// characters, more than the 32767 a QLineEdit holds by default, and would be cut. The second would
// lose its bytes in a plain UTF-8 conversion, which puts replacement characters in their place.
TEST_F(OptionsSheetTest, PathsSurviveTheRoundTripWhole) {
    const std::vector<std::pair<const char*, std::string>> paths = {
        {"Longer than a line edit's default limit", "/" + std::string(40000, 'x') + ".wav"},
        {"Bytes that are not UTF-8", "/sounds/\xc7\xe2\xf3\xea.wav"},
    };
    for (const auto& [name, path] : paths) {
        MakeSheet();
        // Switched on so that the sound box is enabled, as it would be for a user with a path
        // stored there.
        Values().Notification3 = 1;
        Values().Sound3 = path;
        Run([&](Sheet& s) { s.PressOk(); });
        EXPECT_FALSE(leftOpen) << name;
        EXPECT_EQ(Values().Sound3, path) << name;
    }
}

TEST_F(OptionsSheetTest, TypedPathIsTakenAtOk) {
    MakeSheet();
    Values().Notification1 = 1;
    Run([&](Sheet& s) {
        // Taken when the next line leaves the page, so OK is pressed on the second page with the
        // first already stored. The Cyrillic letters must come out as the UTF-8 of the source
        // text.
        s.Type(ids::kIdcSound1, QStringLiteral("/typed/путь.wav"));
        s.PickTab(1);
        s.Click(ids::kIdcAutoAnswer);
        s.PressOk();
    });
    EXPECT_EQ(Values().Sound1, "/typed/путь.wav");
    EXPECT_EQ(Values().AutoAnswer, 1);
}

// Reads in binary mode, so that \r\n is compared as written. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With saving turned off the file must stay the same to the byte, its comment line included,
// although a warning was switched on and OK was pressed. Not even the turned-off switch itself is
// written. The second case leaves saving on and expects a change, which proves that the comparison
// can tell the difference.
TEST_F(OptionsSheetTest, SaveOnExitTurnedOffLeavesTheSettingsFileUntouched) {
    const std::string original = "; written by hand\r\n[Notification]\r\nTime1=30\r\n"
                                 "[Other]\r\nAutoAnswer=1\r\n";
    struct Case {
        bool turnOff;
        bool expectUntouched;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        {
            // The inner block closes the stream, and so flushes it, before the sheet below reads
            // the file.
            std::ofstream out(settingsFile, std::ios::binary | std::ios::trunc);
            out << original;
        }
        sheet.emplace(settingsFile);
        EXPECT_EQ(Values().Time1, 30);
        EXPECT_EQ(Values().AutoAnswer, 1);
        Run([&](Sheet& s) {
            s.Click(ids::kIdcNotification1);
            s.PickTab(1);
            EXPECT_TRUE(s.Check(ids::kIdcAutoAnswer)->isChecked());
            if (c.turnOff) {
                s.Click(ids::kIdcSaveOnExit);
            }
            s.PressOk();
        });
        EXPECT_EQ(Values().SaveOnExit, c.turnOff ? 0 : 1);
        // Ends the sheet before the file is read, so that a write on its way out is seen. It also
        // means that the next round writes its file with no older sheet left to overwrite it.
        sheet.reset();
        EXPECT_EQ(ReadBytes(settingsFile) == original, c.expectUntouched) << c.turnOff;
    }
}

// The sheet follows the desktop's font: larger with a larger font, and never past the
// screen's edges, where the pages scroll instead.
TEST_F(OptionsSheetTest, GrowsWithTheFontAndStaysOnTheScreen) {
    // The font is shared by the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QFont desktop = QApplication::font();
    QSize previous;
    for (const int points : {9, 16, 28}) {
        SCOPED_TRACE(points);
        QFont font = desktop;
        font.setPointSize(points);
        QApplication::setFont(font);
        MakeSheet();
        Run([&](Sheet& s) {
            const QSize size = s.Dialog()->size();
            const QRect screen = s.Dialog()->screen()->availableGeometry();
            EXPECT_LE(size.width(), screen.width());
            EXPECT_LE(size.height(), screen.height());
            // In the first round previous is still an invalid size, which counts as empty, and
            // nothing is compared. From then on the sheet must be taller than at the smaller font,
            // unless it has a scroll area because it ran into the height of the screen.
            EXPECT_TRUE(previous.isEmpty() || size.height() > previous.height() ||
                        s.Dialog()->findChild<QScrollArea*>() != nullptr);
            // Every control is there to reach, scrolled to or not.
            EXPECT_NE(s.Control(ids::kIdcBrowse3), nullptr);
            previous = size;
            s.PressCancel();
        });
    }
    QApplication::setFont(desktop);
}

// Every label of both pages fits its control in the sheet's font, its check box's indicator
// and spacing beside it: a text too long for its place would be cut off at its end.
TEST_F(OptionsSheetTest, EveryLabelFitsItsControl) {
    const QFont desktop = QApplication::font();
    for (const int points : {0, 9, 16}) { // 0: the desktop's own font
        SCOPED_TRACE(points);
        QFont font = desktop;
        if (points > 0) {
            font.setPointSize(points);
        }
        QApplication::setFont(font);
        MakeSheet();
        Run([&](Sheet& s) {
            // Picking each tab in turn is needed, as a page has no controls to measure before it
            // is first shown. The defaults are valid, so no page refuses to be left.
            for (int tab = 0; tab < s.Tabs()->count(); ++tab) {
                s.PickTab(tab);
                QWidget* page = s.VisiblePage();
                ASSERT_NE(page, nullptr) << tab;
                struct Label {
                    QString text;
                    int needed; // pixels
                    int room;
                };
                std::vector<Label> labels;
                for (const QCheckBox* box : page->findChildren<QCheckBox*>()) {
                    const QStyle* style = box->style();
                    // The ampersand marks the shortcut letter and is not drawn, so counting it
                    // would ask for more room than the label needs. The text is a copy; the
                    // control keeps its own.
                    const QString text = box->text().remove(QLatin1Char('&'));
                    labels.push_back(
                        {text,
                         QFontMetrics(box->font()).horizontalAdvance(text) +
                             style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box),
                         box->width()});
                }
                for (const QLabel* label : page->findChildren<QLabel*>()) {
                    if (label->wordWrap() || label->text().isEmpty()) {
                        continue; // a text that wraps is never cut across
                    }
                    const QString text = label->text().remove(QLatin1Char('&'));
                    labels.push_back({text, QFontMetrics(label->font()).horizontalAdvance(text),
                                      label->contentsRect().width()});
                }
                // Every text the page's layout gives a check box or a static text is measured.
                constexpr int kPageLayouts[] = {ids::kLayoutNotifyPage, ids::kLayoutOtherPage,
                                                ids::kLayoutRingPage};
                // The tab's index picks the layout, so kPageLayouts must follow the order of the
                // tabs and grow with them.
                const LayoutTable* layout = FindLayout(kPageLayouts[tab]);
                ASSERT_NE(layout, nullptr);
                // Guards the measuring itself. If a control of the layout were missing from the
                // page or made as some other widget, its label would go unmeasured and the width
                // check would pass without it. The filter mirrors the loops above: check boxes and
                // unwrapped static texts, empty ones left out.
                const auto texts = std::count_if(
                    layout->controls.begin(), layout->controls.end(), [](const ControlEntry& c) {
                        const bool wraps = (c.style & kStyleWordWrap) != 0;
                        return (c.kind == ControlKind::CheckBox ||
                                (c.kind == ControlKind::Static && !wraps)) &&
                               c.text[0] != '\0';
                    });
                EXPECT_EQ(labels.size(), static_cast<std::size_t>(texts)) << tab;
                for (const Label& label : labels) {
                    EXPECT_LE(label.needed, label.room)
                        << "«" << label.text.toStdString() << "» on page " << tab;
                }
            }
            s.PressCancel();
        });
    }
    QApplication::setFont(desktop);
}

// The rule behind the number boxes: blanks and tabs around the number are allowed, then one
// optional sign and decimal digits up to the end. Anything else gives nullopt, and so does a
// number that does not fit an int.
TEST(ParseWholeNumber, AcceptsOnlyOneWholeNumber) {
    // The limits are tried from both sides: 2147483647 is taken and 2147483648 refused, and
    // likewise one step past the lower limit. That lower limit is written as -2147483647 - 1
    // because 2147483648 is not an int literal. A line break is not skipped as a blank, so "\n5"
    // fails where " \t42\t " gives 42.
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"0", 0},
        {"007", 7},
        {" \t42\t ", 42},
        {"+5", 5},
        {"-17", -17},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {" \t", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"- 3", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"\n5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseWholeNumber(text), expected) << '"' << text << '"';
    }
}

} // namespace
} // namespace halvestine

namespace halvestine {
namespace {

// The page «Брейн-ринг»: a button is chosen by pressing it, and two teams never share one.
TEST_F(OptionsSheetTest, RingPageChoosesEachTeamsButtonByPressingIt) {
    MakeSheet();
    // Builds the event by hand because QTest::keyClick has no place for a native scan code, which
    // the sheet stores as part of a button. sendEvent delivers at once, so an event on the stack
    // is enough.
    const auto key = [](QWidget* to, int qtKey, quint32 scan) {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, scan, 0, 0);
        QApplication::sendEvent(to, &event);
    };
    int result = Run([&](Sheet& s) {
        s.PickTab(2);
        ASSERT_EQ(s.CurrentTab(), 2);
        EXPECT_EQ(s.BoxText(ids::kIdcRingTarget), QStringLiteral("5"));
        EXPECT_EQ(s.BoxText(ids::kIdcRingTime), QStringLiteral("60"));
        EXPECT_EQ(s.Check(ids::kIdcRingFalseStarts)->checkState(), Qt::Checked);
        EXPECT_EQ(s.Check(ids::kIdcRingJackpot)->checkState(), Qt::Unchecked);
        auto* buttonA = s.Get<QPushButton>(ids::kIdcRingButtonA);
        auto* buttonB = s.Get<QPushButton>(ids::kIdcRingButtonB);
        ASSERT_NE(buttonA, nullptr);
        EXPECT_EQ(buttonA->text(), QStringLiteral("левый Shift"));
        EXPECT_EQ(buttonB->text(), QStringLiteral("правый Shift"));
        // The click puts the button into a waiting state, shown by its text, and the next key
        // pressed becomes the team's button.
        QTest::mouseClick(buttonB, Qt::LeftButton);
        EXPECT_EQ(buttonB->text(), QStringLiteral("Нажмите кнопку…"));
        key(buttonB, Qt::Key_L, 46);
        EXPECT_EQ(buttonB->text(), QStringLiteral("клавиша L"));
        // Esc calls a choice off: the button stays.
        QTest::mouseClick(buttonA, Qt::LeftButton);
        // While a choice is waiting, Esc belongs to the button. It must not reach the dialog,
        // where it would cancel the whole sheet; the check that the sheet is still open covers
        // that.
        key(buttonA, Qt::Key_Escape, 9);
        EXPECT_EQ(buttonA->text(), QStringLiteral("левый Shift"));
        EXPECT_TRUE(s.IsOpen());
        s.Click(ids::kIdcRingJackpot);
        s.Type(ids::kIdcRingTeamA, QStringLiteral("Sova"));
        s.PressOk();
    });
    EXPECT_EQ(result, ids::kIdOk);
    // In the stored form 46 is the scan code sent with the key and 76 is Qt::Key_L, the code of
    // the letter L.
    EXPECT_EQ(Values().RingButtonB, "key:46:0:76");
    EXPECT_EQ(ParseRingButton(Values().RingButtonA), DefaultRingButton(RingTeam::A));
    EXPECT_EQ(Values().RingJackpot, 1);
    EXPECT_EQ(Values().RingTeamA, "Sova");

    // Opens the same sheet again, where the second team already has L from the first round. Giving
    // L to the first team makes both equal, so OK is refused and the script has to cancel.
    result = Run([&](Sheet& s) {
        s.PickTab(2);
        auto* buttonA = s.Get<QPushButton>(ids::kIdcRingButtonA);
        QTest::mouseClick(buttonA, Qt::LeftButton);
        key(buttonA, Qt::Key_L, 46);
        s.PressOk();
        EXPECT_TRUE(s.IsOpen()); // both teams at L: refused
        s.PressCancel();
    });
    EXPECT_EQ(result, ids::kIdCancel);
    // The first round went through without a message, so the only box is the refusal of the
    // second.
    ASSERT_EQ(messages.boxes.size(), 1U);
    EXPECT_EQ(messages.boxes[0].text, Text(ids::kIdsRingSameButton));
}

} // namespace
} // namespace halvestine
