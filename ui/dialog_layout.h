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

// Dialog units of one font, converted to pixels the way the platform's dialog units are:
// a horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;
    int BaseWidth() const { return baseWidth; }
    int BaseHeight() const { return baseHeight; }

private:
    int baseWidth;
    int baseHeight;
};

// The font a layout names, or the nearest the system has.
QFont LayoutFont(const LayoutTable& table);

// Arrows bound to the edit box before them in their layout: a click or the Up and Down keys
// in the box step its number by one within the range.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return buddy; }
    void SetRange(int lower, int upper);
    int Lower() const { return lower; }
    int Upper() const { return upper; }
    void StepBy(int steps);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy = nullptr;
    int lower = 0;
    int upper = 100;
};

// The controls of one layout, created as children of a panel, placed in pixels.
class DialogLayout {
public:
    // Makes the widget for a control, or returns nullptr for the standard one.
    using Factory = std::function<QWidget*(const ControlEntry&, QWidget* parent)>;

    DialogLayout(const LayoutTable& table, QWidget* panel, const Factory& factory = {});

    // The first control with the number, or nullptr.
    QWidget* Control(int id) const;
    template <typename T> T* Get(int id) const { return qobject_cast<T*>(Control(id)); }
    // Every control in stored order, which is also the Tab order.
    const std::vector<QWidget*>& Controls() const { return controls; }
    // The layout's own size in pixels.
    QSize Size() const { return size; }
    const LayoutTable& Table() const { return table; }

private:
    const LayoutTable& table;
    std::vector<QWidget*> controls;
    QSize size;
};

} // namespace halvestine
