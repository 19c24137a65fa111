#include "resources/accelerators.h"
#include "resources/bars.h"
#include "resources/layouts.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace halvestine {
namespace {

bool IsCommand(int command) {
    const auto all = AllCommands();
    return std::find(all.begin(), all.end(), command) != all.end();
}

TEST(Tables, MenuItemsAndAcceleratorsNameKnownCommands) {
    const MenuTable* menu = FindMenu(ids::kMainFrame);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popups.size(), 6u);
    int items = 0;
    for (const MenuPopupEntry& popup : menu->popups) {
        for (const MenuItemEntry& item : popup.items) {
            if (item.flags & kMenuSeparator) {
                EXPECT_EQ(item.command, 0);
                continue;
            }
            ++items;
            EXPECT_TRUE(IsCommand(item.command)) << item.command;
        }
    }
    EXPECT_EQ(items, 14);
    EXPECT_EQ(MainAccelerators().size(), 19u);
    for (const AcceleratorEntry& key : MainAccelerators()) {
        EXPECT_TRUE(IsCommand(key.command)) << key.command;
    }
    EXPECT_EQ(FindMenu(4242), nullptr);
}

TEST(Tables, MenuItemOfACommandIsFoundWithItsTextAndFlags) {
    const MenuItemEntry* wrap = FindMenuItem(ids::kMainFrame, ids::kCmdWordWrap);
    ASSERT_NE(wrap, nullptr);
    EXPECT_STREQ(wrap->text, "Переносить слова");
    EXPECT_EQ(wrap->flags, kMenuDisabled | kMenuChecked);
    const MenuItemEntry* open = FindMenuItem(ids::kMainFrame, ids::kCmdFileOpen);
    ASSERT_NE(open, nullptr);
    EXPECT_STREQ(open->text, "&Открыть...\tCtrl+O");
    // A command in no menu, the separators' 0 and an unknown menu find nothing.
    EXPECT_EQ(FindMenuItem(ids::kMainFrame, ids::kCmdTimerToggle), nullptr);
    EXPECT_EQ(FindMenuItem(ids::kMainFrame, 0), nullptr);
    EXPECT_EQ(FindMenuItem(4242, ids::kCmdFileOpen), nullptr);
}

TEST(Tables, ToolbarHasNineButtonsWithImagesInOrderAndFourSeparators) {
    int separators = 0;
    int nextImage = 0;
    for (const ToolbarButtonEntry& button : MainToolbar()) {
        if (button.command == 0) {
            ++separators;
            continue;
        }
        EXPECT_TRUE(IsCommand(button.command));
        EXPECT_EQ(button.image, nextImage++);
        EXPECT_FALSE(CommandTooltip(button.command).empty()) << button.command;
    }
    EXPECT_EQ(nextImage, 9);
    EXPECT_EQ(separators, 4);
}

TEST(Tables, EveryPromptAndIndicatorStringExists) {
    for (const IndicatorEntry& indicator : StatusIndicators()) {
        EXPECT_TRUE(HasString(indicator.text));
    }
    for (const SystemCommandEntry& command : SystemMenuPrompts()) {
        EXPECT_TRUE(HasString(command.prompt));
    }
}

TEST(Tables, LayoutControlsLieInsideTheirLayoutWithNumbersUsedOnce) {
    const int layoutIds[] = {ids::kLayoutAbout, ids::kLayoutTimerBand, ids::kLayoutQuestionBand,
                             ids::kLayoutNotifyPage, ids::kLayoutOtherPage};
    for (int id : layoutIds) {
        SCOPED_TRACE(id);
        const LayoutTable* layout = FindLayout(id);
        ASSERT_NE(layout, nullptr);
        std::set<int> numbers;
        const ControlEntry* previous = nullptr;
        for (const ControlEntry& c : layout->controls) {
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            EXPECT_LE(c.x + c.width, layout->width) << c.id;
            EXPECT_LE(c.y + c.height, layout->height) << c.id;
            if (c.id != ids::kIdcStatic) {
                EXPECT_TRUE(numbers.insert(c.id).second) << c.id;
            }
            if (c.kind == ControlKind::UpDown) {
                // An up-down control takes the control stored before it as its box.
                ASSERT_NE(previous, nullptr);
                EXPECT_EQ(previous->kind, ControlKind::Edit);
                EXPECT_TRUE(previous->style & kStyleDigitsOnly);
            }
            previous = &c;
        }
    }
    EXPECT_EQ(FindLayout(4242), nullptr);
}

} // namespace
} // namespace halvestine
