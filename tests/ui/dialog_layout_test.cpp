// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/resource_ids.h"
#include "ui/common/dialog_layout.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// Builds controls from layout tables on a bare panel and checks where they land and how they
// behave. Positions are in dialog units, so the expected pixels are worked out from the same panel
// font that the layout uses. The second test drives an up-down control and the box paired with it,
// by keys and by direct steps.
TEST(DialogLayout, PlacesControlsInDialogUnitsOfTheLayoutFont) {
    const LayoutTable* table = FindLayout(ids::kLayoutTimerBand);
    ASSERT_NE(table, nullptr);
    QWidget panel;
    const DialogLayout layout(*table, &panel);
    const DialogUnits units(panel.font());
    ASSERT_GT(units.BaseWidth(), 0);
    ASSERT_GT(units.BaseHeight(), 0);
    EXPECT_EQ(layout.Size(), units.ToPixels(214, 16));

    auto* button = layout.Get<QPushButton>(ids::kIdcTimerButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Старт"));
    EXPECT_EQ(button->geometry(), units.ToPixels(163, 1, 50, 14));
    EXPECT_NE(layout.Get<QProgressBar>(ids::kIdcTimerProgress), nullptr);
    // An id that is not in the table gives a null pointer, so callers can test for a control.
    EXPECT_EQ(layout.Control(4242), nullptr);
}

TEST(DialogLayout, UpDownStepsItsBoxWithinItsRangeByArrowsAndKeys) {
    const LayoutTable* table = FindLayout(ids::kLayoutNotifyPage);
    ASSERT_NE(table, nullptr);
    QWidget panel;
    const DialogLayout layout(*table, &panel);
    auto* box = layout.Get<QLineEdit>(ids::kIdcTime2);
    auto* arrows = layout.Get<UpDownControl>(ids::kIdcSpin2);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->Buddy(), box);
    // The range is inclusive and stepping stops at its ends: 998 goes to 999 and stays there, and
    // 2 goes to 1 and stays there.
    arrows->SetRange(1, 999);

    box->setText(QStringLiteral("998"));
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("999"));
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("999"));

    box->setText(QStringLiteral("2"));
    arrows->StepBy(-1);
    arrows->StepBy(-1);
    EXPECT_EQ(box->text(), QStringLiteral("1"));

    // Digits only: typed letters and signs are refused.
    box->clear();
    // The refused characters are dropped one by one while the digits around them are kept, so
    // "4a-2" leaves "42".
    QTest::keyClicks(box, QStringLiteral("4a-2"));
    EXPECT_EQ(box->text(), QStringLiteral("42"));
}

} // namespace
} // namespace halvestine
