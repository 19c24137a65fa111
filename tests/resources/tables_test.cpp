// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/accelerators.h"
#include "resources/bars.h"
#include "resources/layouts.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace halvestine {
namespace {

// How a menu item writes the key of an accelerator after its "\t".
std::string KeyText(const AcceleratorEntry& key) {
    std::string text;
    if (key.modifiers & kModCtrl) {
        text += "Ctrl+";
    }
    if (key.modifiers & kModShift) {
        text += "Shift+";
    }
    if (key.modifiers & kModAlt) {
        text += "Alt+";
    }
    switch (key.key) {
    case VirtualKey::Return:
        return text + "Enter";
    case VirtualKey::Escape:
        return text + "Esc";
    case VirtualKey::Space:
        return text + "Пробел";
    case VirtualKey::Left:
        return text + "Влево";
    case VirtualKey::Right:
        return text + "Вправо";
    case VirtualKey::Down:
        return text + "Вниз";
    case VirtualKey::D:
        return text + "D";
    case VirtualKey::O:
        return text + "O";
    case VirtualKey::P:
        return text + "P";
    case VirtualKey::R:
        return text + "R";
    case VirtualKey::F4:
        return text + "F4";
    case VirtualKey::F5:
        return text + "F5";
    case VirtualKey::Plus:
        return text + "+";
    case VirtualKey::Minus:
        return text + "-";
    case VirtualKey::Digit0:
        return text + "0";
    case VirtualKey::Digit1:
    case VirtualKey::Digit2:
    case VirtualKey::Digit3:
    case VirtualKey::Digit4:
    case VirtualKey::Digit5:
    case VirtualKey::Digit6:
    case VirtualKey::Digit7:
    case VirtualKey::Digit8:
    case VirtualKey::Digit9:
        return text +
               std::to_string(1 + static_cast<int>(key.key) - static_cast<int>(VirtualKey::Digit1));
    case VirtualKey::F7:
        return text + "F7";
    case VirtualKey::F11:
        return text + "F11";
    case VirtualKey::Pause:
        return text + "Pause";
    default:
        return text + "?";
    }
}

// Checks the items of a popup or submenu, and of the submenus they open.
void ExpectPromptsAndKeys(std::span<const MenuItemEntry> items) {
    ASSERT_FALSE(items.empty());
    for (const MenuItemEntry& item : items) {
        if (item.flags & kMenuSeparator) {
            EXPECT_EQ(item.command, 0);
            continue;
        }
        SCOPED_TRACE(item.text);
        if (!item.submenu.empty()) {
            // A submenu has no command, and so no prompt and no key of its own.
            EXPECT_EQ(item.command, 0);
            EXPECT_EQ(std::string_view(item.text).find('\t'), std::string_view::npos);
            ExpectPromptsAndKeys(item.submenu);
            continue;
        }
        // Only an item that can never be chosen goes without a prompt.
        EXPECT_EQ(CommandPrompt(item.command).empty(), (item.flags & kMenuDisabled) != 0);
        const std::string_view text = item.text;
        const auto tab = text.find('\t');
        std::string shown = tab == std::string_view::npos ? "" : std::string(text.substr(tab + 1));
        std::string expected;
        for (const AcceleratorEntry& key : MainAccelerators()) {
            if (key.command == item.command) {
                expected = KeyText(key); // the first of the command's keys
                break;
            }
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(Tables, EveryMenuItemHasAPromptAndShowsTheKeyOfItsCommand) {
    const MenuTable* menu = FindMenu(ids::kMainFrame);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->popups.empty());
    for (const MenuPopupEntry& popup : menu->popups) {
        SCOPED_TRACE(popup.text);
        ExpectPromptsAndKeys(popup.items);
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
    // Items of a submenu are found too.
    const MenuItemEntry* koi8 = FindMenuItem(ids::kMainFrame, ids::kCmdEncodingKoi8R);
    ASSERT_NE(koi8, nullptr);
    EXPECT_STREQ(koi8->text, "&KOI8-R");
    EXPECT_EQ(koi8->flags, kMenuRadio);
    // A command in no menu, the separators' 0 and an unknown menu find nothing.
    EXPECT_EQ(FindMenuItem(ids::kMainFrame, ids::kCmdTimerToggle), nullptr);
    EXPECT_EQ(FindMenuItem(ids::kMainFrame, 0), nullptr);
    EXPECT_EQ(FindMenuItem(4242, ids::kCmdFileOpen), nullptr);
}

TEST(Tables, ToolbarButtonsTakeTheImagesInOrderAndHaveTooltips) {
    int nextImage = 0;
    bool previousWasSeparator = true; // nothing before the first button
    for (const ToolbarButtonEntry& button : MainToolbar()) {
        if (button.command == 0) {
            EXPECT_FALSE(previousWasSeparator) << "two separators in a row, or one first";
            previousWasSeparator = true;
            continue;
        }
        previousWasSeparator = false;
        EXPECT_EQ(button.image, nextImage++);
        EXPECT_FALSE(CommandPrompt(button.command).empty()) << button.command;
        EXPECT_FALSE(CommandTooltip(button.command).empty()) << button.command;
    }
    EXPECT_GT(nextImage, 0);
    EXPECT_FALSE(previousWasSeparator) << "a separator last";
}

TEST(Tables, EveryIndicatorStringExists) {
    for (const IndicatorEntry& indicator : StatusIndicators()) {
        EXPECT_TRUE(HasString(indicator.text));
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
