// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/brain_ring.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

namespace halvestine {

// What a board shows of the match.
struct RingView {
    std::array<QString, 2> names;
    std::array<int, 2> scores{};
    QString clock;                    // the seconds left
    std::optional<RingTeam> pressing; // fills its side in its colour
    std::optional<RingTeam> winner;   // fills its side at the end
    std::array<bool, 2> live{};       // its button counts now
    std::array<bool, 2> falseStart{}; // named on its side
    QString message;                  // under the clock: who answers, false start, winner
    QString detail;                   // the reader's board only: how much earlier, the stake

    bool operator==(const RingView&) const = default;
};

// The two teams side by side with their scores and the clock between them, drawn to fill
// the widget: the players' screen's whole window, or the reader's band.
class CRingBoard : public QWidget {
    Q_OBJECT
public:
    explicit CRingBoard(bool forPlayers, QWidget* parent = nullptr);

    void Show(const RingView& view);
    const RingView& View() const { return m_view; }
    // How many times the board was painted: the benchmark waits for the next one.
    int Paints() const { return m_paints; }

    // The teams' colours.
    static QColor TeamColour(RingTeam team);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_forPlayers;
    RingView m_view;
    int m_paints = 0;
};

} // namespace halvestine
