// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <span>

namespace halvestine {

enum MenuItemFlags : unsigned {
    kMenuNone = 0,
    kMenuSeparator = 1u << 0,
    kMenuDisabled = 1u << 1, // stored disabled
    kMenuChecked = 1u << 2,  // stored checked
    kMenuRadio = 1u << 3,    // one of the submenu's items that exclude one another
};

// One item of a popup; "\t" separates the item's text from the key shown at its right edge.
// An item with a submenu opens it and has no command of its own.
struct MenuItemEntry {
    int command; // 0 for a separator or a submenu
    const char* text;
    unsigned flags;
    std::span<const MenuItemEntry> submenu = {};
};

struct MenuPopupEntry {
    const char* text;
    std::span<const MenuItemEntry> items;
};

struct MenuTable {
    int id;
    std::span<const MenuPopupEntry> popups;
};

// nullptr when there is no menu with that number.
const MenuTable* FindMenu(int id);

// The item of a command in menu `menu`, in a submenu too; nullptr when the command is in none
// of its popups.
const MenuItemEntry* FindMenuItem(int menu, int command);

} // namespace halvestine
