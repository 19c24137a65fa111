#include "resources/resource_ids.h"
#include "ui/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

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

TEST(AboutBox, ShowsTheProductAndTheVersionOfTheProgramsBlock) {
    QWidget owner;
    CAboutBox box(&owner);
    EXPECT_EQ(box.parentWidget(), &owner);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Программа \"Halvestine\"")));
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Версия:")));
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Для получения более подробной информации о "
                                             "программе выберете пункт \"Документация\" в меню "
                                             "\"Справка\".")));
    ASSERT_NE(box.VersionLabel(), nullptr);
    EXPECT_EQ(box.VersionLabel()->objectName(), QString::number(ids::kIdcVersion));
    EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("1.0.7"));
    EXPECT_FALSE(HasLabel(box, QStringLiteral("1.00.1")));
    ASSERT_NE(box.OkButton(), nullptr);
    EXPECT_EQ(box.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box.OkButton()->isDefault());
    EXPECT_EQ(box.focusWidget(), box.OkButton());
}

TEST(AboutBox, AsksForTheProductVersionAndStaysBlankWithoutIt) {
    std::vector<std::string> asked;
    CAboutBox box(nullptr, [&](std::string_view key) -> std::optional<std::string> {
        asked.emplace_back(key);
        return std::nullopt;
    });
    EXPECT_EQ(asked, std::vector<std::string>{"\\StringFileInfo\\000004B0\\ProductVersion"});
    ASSERT_NE(box.VersionLabel(), nullptr);
    EXPECT_EQ(box.VersionLabel()->text(), QString());
    EXPECT_TRUE(HasLabel(box, QStringLiteral("Версия:")));
}

TEST(AboutBox, ShowsWhateverVersionTheBlockHolds) {
    CAboutBox box(nullptr, [](std::string_view) { return std::optional<std::string>("2.5.1"); });
    EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("2.5.1"));
}

TEST(AboutBox, ClosesWithOkEnterAndEsc) {
    const std::vector<std::pair<const char*, void (*)(CAboutBox&)>> ways = {
        {"OK", [](CAboutBox& box) { QTest::mouseClick(box.OkButton(), Qt::LeftButton); }},
        {"Enter", [](CAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Esc", [](CAboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    };
    for (const auto& [name, close] : ways) {
        CAboutBox box;
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        close(box);
        EXPECT_FALSE(box.isVisible()) << name;
    }
}

} // namespace
} // namespace halvestine
