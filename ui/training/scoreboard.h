// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace halvestine {

// One line of the scoreboard, in the order of places.
struct ScoreboardRow {
    QString place; // «1», «2–3»
    QString team;
    int taken = 0;
};

// The scoreboard the players see ("scoreboard"): places, teams and their score, as large as
// the window allows, over the whole of the window it lies in (the players' screen), which it
// follows in size. As many lines as fit at a readable size; the rest are left out.
class CScoreboard : public QWidget {
    Q_OBJECT
public:
    explicit CScoreboard(QWidget* screen);

    void SetRows(std::vector<ScoreboardRow> rows);
    const std::vector<ScoreboardRow>& Rows() const { return m_rows; }
    // How many of the rows the last painting showed.
    int ShownRows() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ScoreboardRow> m_rows;
    int m_shown = 0;
};

} // namespace halvestine
