// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/recent_menu.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/command_router.h"
#include "ui/common/qt_text.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace halvestine {
namespace {

// Paths longer than this many characters lose their middle in the menu.
constexpr qsizetype kLongestShownPath = 72;

} // namespace

// The menus are found through the actions, so the places must already stand in them when this
// object is made. `packages` is kept by reference: the list has to outlive this object, and a
// change to it shows at the next Update.
CRecentMenu::CRecentMenu(const CommandRouter& commands, const std::vector<std::string>& packages,
                         std::function<void(int)> chooseMissing, QObject* parent)
    : QObject(parent), m_packages(packages), m_chooseMissing(std::move(chooseMissing)) {
    for (int i = 0; i < ids::kRecentPackageCount; ++i) {
        QAction* action = commands.Action(ids::kCmdRecentPackage1 + i);
        // A place without an action is stored too, as null, so that an index into m_places stays
        // the place's number and matches the same index in m_packages.
        m_places.push_back(action);
        if (action == nullptr) {
            continue;
        }
        for (QObject* owner : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(owner)) {
                // A menu that holds several places comes up once for each. Installing the same
                // filter again only moves it, and the unique connection keeps Update to one run
                // per opening.
                menu->installEventFilter(this);
                connect(menu, &QMenu::aboutToShow, this, &CRecentMenu::Update,
                        Qt::UniqueConnection);
            }
        }
    }
    Update();
}

// With the error code given, the query answers false instead of throwing, so a path that cannot be
// looked up counts as gone. A folder does too.
bool CRecentMenu::IsThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

QString CRecentMenu::PlaceText(int index, const std::string& path) {
    QString shown = QString::fromStdString(path);
    if (shown.size() > kLongestShownPath) {
        // A path of 100 characters keeps its first 35 and its last 36, which with the ellipsis
        // make 72. The end matters most, since the file's name stands there.
        const qsizetype half = kLongestShownPath / 2;
        shown = shown.left(half - 1) + QChar(0x2026) + shown.right(half);
    }
    // Doubled so that an ampersand in the path is shown and not taken for the mnemonic. Done after
    // the shortening, which could otherwise cut a pair in two.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Appended, not added up: GCC 12 at -O3 takes "&" + std::string for an overlapping copy.
    std::string number = "1&0";
    // Index 0 gives "&1" and index 8 "&9". Index 9 keeps "1&0": it reads as 10, and its key is 0,
    // a mnemonic being a single character.
    if (index < 9) {
        number.assign(1, '&');
        number += std::to_string(index + 1);
    }
    return ToQString(FormatString(ids::kIdsRecentItem, number, shown.toStdString()));
}

void CRecentMenu::Update() {
    for (int i = 0; i < static_cast<int>(m_places.size()); ++i) {
        QAction* action = m_places[static_cast<std::size_t>(i)];
        if (action == nullptr) {
            continue;
        }
        const bool used = i < static_cast<int>(m_packages.size());
        if (used) {
            const std::string& path = m_packages[static_cast<std::size_t>(i)];
            action->setText(PlaceText(i, path));
            action->setStatusTip(QString::fromStdString(path));
        }
        // A place past the end of the list is hidden and keeps its old text, which is written anew
        // once the place is used again.
        action->setVisible(used);
    }
}

// A disabled action is what marks a package as missing here; the disk is not asked. An enabled
// action gives -1, so the menu handles it in its usual way.
int CRecentMenu::MissingPlace(const QAction* action) const {
    if (action == nullptr || action->isEnabled()) {
        return -1;
    }
    for (std::size_t i = 0; i < m_places.size() && i < m_packages.size(); ++i) {
        if (m_places[i] == action) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CRecentMenu::ChooseMissing(QMenu& menu, int place) {
    // Every menu of the chain closes first, as when an item is chosen.
    for (QWidget* open = &menu; qobject_cast<QMenu*>(open) != nullptr;
         open = open->parentWidget()) {
        open->hide();
    }
    // Run from the event loop, once the menu has finished with the event being filtered. The timer
    // is tied to this object and is dropped if the object goes first.
    QTimer::singleShot(0, this, [this, place] { m_chooseMissing(place); });
}

bool CRecentMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A disabled action is not triggered by a click, so the place under the mouse is worked
        // out here. Returning true then keeps the release from the menu.
        const int place = MissingPlace(menu->actionAt(mouse->position().toPoint()));
        if (place >= 0 && mouse->button() == Qt::LeftButton) {
            ChooseMissing(*menu, place);
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int place = -1;
        // Keys 1 to 9 mean places 0 to 8, and 0 means place 9, the same numbering as PlaceText
        // writes.
        if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
            place = key->key() - Qt::Key_1;
        } else if (key->key() == Qt::Key_0) {
            place = 9;
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            place = MissingPlace(menu->activeAction());
        }
        // The round trip through MissingPlace confirms that the place has a disabled action and a
        // package in the list. Otherwise the key goes on to the menu.
        if (place >= 0 && place < static_cast<int>(m_places.size()) &&
            MissingPlace(m_places[static_cast<std::size_t>(place)]) == place) {
            ChooseMissing(*menu, place);
            return true;
        }
    }
    return false;
}

} // namespace halvestine
