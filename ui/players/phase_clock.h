// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/phase_schedule.h"

#include <QWidget>

namespace halvestine {

class CFittedColumn;

// The timer of the players' screen: the seconds left in the phase in big figures, the phase
// named above them and the part of a duplet or blitz below, on a colour that changes with
// the phase. Its texts are the columns "phaseName", "secondsLeft" and "partCaption".
class CPhaseClock : public QWidget {
    Q_OBJECT
public:
    explicit CPhaseClock(QWidget* parent = nullptr);

    void ShowPhase(const PhasePlan& plan, const PhaseState& state);
    // No count runs: the clock is blank.
    void Clear();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetColours(QRgb background, QRgb text);

    CFittedColumn* m_phase;
    CFittedColumn* m_seconds;
    CFittedColumn* m_part;
};

} // namespace halvestine
