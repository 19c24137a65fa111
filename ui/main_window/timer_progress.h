// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QColor>
#include <QProgressBar>
#include <QString>
#include <QStringList>

namespace halvestine {

// Progress bar 1018 of the timer band. The count text is drawn over the bar's own painting
// and lasts until the position next changes; it is black or white, whichever reads better on
// the fill and on the empty part.
class CTimerProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit CTimerProgress(QWidget* parent = nullptr);

    // Upper end of the range; the lower end is 0.
    void SetUpper(int upper);
    // Past the upper end the bar shows full.
    void SetPosition(int position);
    int Position() const { return m_position; }
    void SetFillColour(const QColor& colour);
    // Drawn at once, before the call returns, in the bar's own font.
    void DrawText(const QString& text);
    // The same text in wordings from the fullest to the shortest: the fullest that fits the
    // bar is drawn, at its width and font of the moment; the shortest when none fits.
    void DrawTexts(const QStringList& texts);
    // The text now drawn over the bar; empty once the position has changed.
    QString OverlayText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyStyle();

    int m_upper = 100;
    int m_position = 0;
    QColor m_fill;
    QStringList m_overlay;
};

} // namespace halvestine
