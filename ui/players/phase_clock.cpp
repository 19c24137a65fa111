// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/players/phase_clock.h"

#include "ui/common/qt_text.h"
#include "ui/players/fitted_column.h"

#include <QFontMetrics>

namespace halvestine {
namespace {

// Colours read from across a room, one for each phase; the figures are white on all.
struct PhaseLook {
    Phase phase;
    QRgb background;
};
constexpr PhaseLook kLooks[] = {
    {Phase::Discussion, 0x1b5e20},     // green
    {Phase::TenSecondsLeft, 0xe65100}, // orange
    {Phase::WriteAnswers, 0x0d47a1},   // blue
    {Phase::TimeUp, 0xb71c1c},         // red
};
constexpr QRgb kIdleBackground = 0x263238;
constexpr QRgb kIdleText = 0x90a4ae;
constexpr QRgb kFigures = 0xffffff;

// The clock's height in shares: the phase's name, the figures, the part.
constexpr double kNameShare = 0.2;
constexpr double kFiguresShare = 0.55;

CFittedColumn* MakeLine(const char* name, double largestShare, QWidget* parent) {
    auto* line = new CFittedColumn(parent);
    line->setObjectName(QLatin1String(name));
    line->SetCentred(true);
    line->SetLargestShare(largestShare);
    return line;
}

// The widest count `plan` can show, in the widest of the font's figures: the clock's figures
// are fitted to it once, so that they keep their size as the count loses digits.
QString WidestCount(const PhasePlan& plan, const QFont& font) {
    // A part starts where the count does; the writing phase starts at the main time.
    QString longest = QString::number(PhaseAt(plan, 0).secondsLeft);
    const QString writing = QString::number(PhaseAt(plan, plan.mainTime).secondsLeft);
    if (writing.size() > longest.size()) {
        longest = writing;
    }
    QFont large = font;
    large.setPixelSize(100); // large enough that rounding does not hide a difference
    const QFontMetrics metrics(large);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QLatin1Char(digit);
        }
    }
    for (QChar& c : longest) {
        if (c.isDigit()) {
            c = widest;
        }
    }
    return longest;
}

} // namespace

CPhaseClock::CPhaseClock(QWidget* parent)
    : QWidget(parent), m_phase(MakeLine("phaseName", 0.6, this)),
      m_seconds(MakeLine("secondsLeft", 0.9, this)), m_part(MakeLine("partCaption", 0.4, this)) {
    setAutoFillBackground(true);
    Clear();
}

void CPhaseClock::ShowPhase(const PhasePlan& plan, const PhaseState& state) {
    QRgb background = kIdleBackground;
    for (const PhaseLook& look : kLooks) {
        if (look.phase == state.phase) {
            background = look.background;
        }
    }
    SetColours(background, kFigures);
    m_phase->SetText(ToQString(ShownPhaseName(state)));
    m_seconds->SetSizingText(WidestCount(plan, m_seconds->font()));
    m_seconds->SetText(QString::number(state.secondsLeft));
    m_part->SetText(ToQString(PartCaption(plan, state)));
}

void CPhaseClock::Clear() {
    SetColours(kIdleBackground, kIdleText);
    m_phase->SetText(QString());
    m_seconds->SetText(QString());
    m_part->SetText(QString());
}

void CPhaseClock::SetColours(QRgb background, QRgb text) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(background));
    colours.setColor(QPalette::WindowText, QColor(text));
    setPalette(colours);
}

void CPhaseClock::resizeEvent(QResizeEvent* /*event*/) {
    const int margin = std::max(2, std::min(width(), height()) / 20);
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const int nameHeight = static_cast<int>(area.height() * kNameShare);
    const int figuresHeight = static_cast<int>(area.height() * kFiguresShare);
    m_phase->setGeometry(area.x(), area.y(), area.width(), nameHeight);
    m_seconds->setGeometry(area.x(), area.y() + nameHeight, area.width(), figuresHeight);
    m_part->setGeometry(area.x(), area.y() + nameHeight + figuresHeight, area.width(),
                        area.height() - nameHeight - figuresHeight);
}

} // namespace halvestine
