// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/layouts.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;

namespace halvestine {

// Dialog units of one font, converted to pixels: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height. Layouts are shown in the
// desktop's font, so a larger font or a scale factor enlarges them instead of clipping them.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;
    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

private:
    int m_baseWidth;
    int m_baseHeight;
};

// Arrows bound to the edit box before them in their layout: a click or the Up and Down keys
// in the box step its number by one within the range.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    void StepBy(int steps);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
};

// The controls of one layout, created as children of a panel and placed in dialog units of
// the panel's font.
class DialogLayout {
public:
    // Makes the widget for a control, or returns nullptr for the standard one.
    using Factory = std::function<QWidget*(const ControlEntry&, QWidget* parent)>;

    DialogLayout(const LayoutTable& table, QWidget* panel, const Factory& factory = {});

    // The first control with the number, or nullptr.
    QWidget* Control(int id) const;
    template <typename T> T* Get(int id) const { return qobject_cast<T*>(Control(id)); }
    // Every control in stored order, which is also the Tab order.
    const std::vector<QWidget*>& Controls() const { return m_controls; }
    // The layout's own size in pixels.
    QSize Size() const { return m_size; }

private:
    const LayoutTable& m_table;
    std::vector<QWidget*> m_controls;
    QSize m_size;
};

} // namespace halvestine
