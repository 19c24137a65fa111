// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace halvestine {

class CommandRouter;

// The places of «Файл → Последние пакеты»: each recent package under its number 1 … 10,
// which is also its mnemonic key, a package whose file is gone greyed. A greyed place can
// still be chosen, with the mouse or its number, so that the window can say the file is gone
// and offer to take it off the list.
class CRecentMenu : public QObject {
    Q_OBJECT
public:
    // `packages` is the list as the settings hold it, the newest first; `choose` is told the
    // place (from 0) of a greyed package chosen.
    CRecentMenu(const CommandRouter& commands, const std::vector<std::string>& packages,
                std::function<void(int)> chooseMissing, QObject* parent);

    // Writes the places' texts as the list stands now; done each time the menu opens.
    void Update();

    // Whether a recent package's file is still there to be opened.
    static bool IsThere(const std::string& path);
    // The text of place `index` (from 0) for a package: its number as the mnemonic, and the
    // path, shortened in the middle when very long.
    static QString PlaceText(int index, const std::string& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The place of a greyed package's action; -1 for any other action.
    int MissingPlace(const QAction* action) const;
    void ChooseMissing(QMenu& menu, int place);

    std::vector<QAction*> m_places;
    const std::vector<std::string>& m_packages;
    std::function<void(int)> m_chooseMissing;
};

} // namespace halvestine
