// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/resource_ids.h"
#include "ui/documents/about_box.h"
#include "version.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

// Opens the About box and checks its texts, its default button and the ways to close it. The
// helpers search the box's child widgets: labels by their whole text, the version label and the OK
// button by object name. The tests then compare what was found with the program's version or with
// one passed to the constructor, or send clicks and keys and see whether the box is still visible.
std::vector<QString> LabelTexts(const QWidget& box) {
    std::vector<QString> texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        texts.push_back(label->text());
    }
    return texts;
}

bool HasLabel(const QWidget& box, const QString& text) {
    const std::vector<QString> texts = LabelTexts(box);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The object name is the resource id written in decimal. The result is null when no child has that
// name, so the tests of the version assert it before reading the text.
QLabel* VersionLabel(const QWidget& box) {
    return box.findChild<QLabel*>(QString::number(ids::kIdcVersion));
}

QPushButton* OkButton(const QWidget& box) {
    return box.findChild<QPushButton*>(QString::number(ids::kIdOk));
}

TEST(AboutBox, ShowsTheProductAndTheProgramsVersion) {
    // The application names its version once, from the project's version number.
    ASSERT_EQ(QCoreApplication::applicationVersion(), QString::fromLatin1(kProgramVersion));
    // Declared before the box so that it is destroyed after it: a parent that went first would
    // delete its child, which here lives on the stack.
    QWidget owner;
    CAboutBox box(&owner);
    EXPECT_EQ(box.parentWidget(), &owner);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Программа \"Halvestine\"")));
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Версия:")));
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Для получения более подробной информации о "
                                             "программе выберите пункт \"Документация\" в меню "
                                             "\"Справка\".")));
    ASSERT_NE(VersionLabel(box), nullptr);
    EXPECT_EQ(VersionLabel(box)->text(), QString::fromLatin1(kProgramVersion));
    EXPECT_FALSE(HasLabel(box, QStringLiteral("1.00.1")));
    ASSERT_NE(OkButton(box), nullptr);
    EXPECT_EQ(OkButton(box)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(OkButton(box)->isDefault());
    // The box is never shown in this test; focusWidget still tells which child would take the
    // focus.
    EXPECT_EQ(box.focusWidget(), OkButton(box));
}

TEST(AboutBox, ShowsWhateverVersionItIsGivenAndStaysBlankWithoutOne) {
    // A null QString equals an empty one, so in the second round the version label must exist but
    // be blank, while its caption stays.
    for (const QString& version : {QStringLiteral("2.5.1"), QString()}) {
        CAboutBox box(nullptr, version);
        ASSERT_NE(VersionLabel(box), nullptr);
        EXPECT_EQ(VersionLabel(box)->text(), version);
        EXPECT_TRUE(HasLabel(box, QStringLiteral("Версия:")));
    }
}

TEST(AboutBox, ClosesWithOkEnterAndEsc) {
    // Enter and Esc are sent to the box itself, not to the button, so the box has to act on them
    // without a click.
    const std::vector<std::pair<const char*, void (*)(CAboutBox&)>> ways = {
        {"OK", [](CAboutBox& box) { QTest::mouseClick(OkButton(box), Qt::LeftButton); }},
        {"Enter", [](CAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Esc", [](CAboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    };
    for (const auto& [name, close] : ways) {
        // Each way closes the box, so each gets a fresh one.
        CAboutBox box;
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        close(box);
        EXPECT_FALSE(box.isVisible()) << name;
    }
}

} // namespace
} // namespace halvestine
