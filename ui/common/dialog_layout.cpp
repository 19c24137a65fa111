// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/dialog_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyleOption>

#include <algorithm>

namespace halvestine {
namespace {

// Half the denominator is added with the product's sign before the division, so halves round away
// from zero: 10 * 7 / 4 is (70 + 2) / 4 = 18, and -10 gives -18. The product is held in 64 bits,
// so two ints cannot overflow it.
int MulDiv(int value, int numerator, int denominator) {
    // Rounded like the platform's own conversion of dialog units.
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((product + (product >= 0 ? denominator : -denominator) / 2) /
                            denominator);
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The fallback for entries the layout's factory leaves alone. A kind without a case still gets a
// plain QWidget, so the caller has one widget for each entry and can pair the two lists by index.
// The parent owns what is made here.
QWidget* MakeStandardControl(const ControlEntry& c, QWidget* parent) {
    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(Text(c.text), parent);
        // Without this QLabel guesses the format, and a text that looks like markup would be
        // rendered as such.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap((c.style & kStyleWordWrap) != 0);
        label->setAlignment(Qt::AlignLeft |
                            ((c.style & kStyleCenterVertically) ? Qt::AlignVCenter : Qt::AlignTop));
        return label;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(Text(c.text), parent);
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setPixmap(QApplication::windowIcon().pixmap(32, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(Text(c.text), parent);
        // In a QDialog an auto-default button takes over the Enter key when it gets the focus.
        // With that off, Enter stays with the one marked as default.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(Text(c.text), parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(Text(c.text), parent);
        edit->setFrame((c.style & kStyleBorder) != 0);
        if (c.style & kStyleDigitsOnly) {
            // Refuses typed characters only; a text set by the program may hold anything.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        return edit;
    }
    case ControlKind::UpDown:
        return new UpDownControl(parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        return bar;
    }
    }
    return new QWidget(parent);
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    static const QString kAlphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The alphabet has 52 letters, so dividing by 26 gives twice the average width, and (n + 1) /
    // 2 halves it with rounding up. An advance of 390 pixels gives 15, then 16 / 2 = 8.
    m_baseWidth = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    m_baseHeight = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {MulDiv(x, m_baseWidth, 4), MulDiv(y, m_baseHeight, 8), MulDiv(width, m_baseWidth, 4),
            MulDiv(height, m_baseHeight, 8)};
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return {MulDiv(width, m_baseWidth, 4), MulDiv(height, m_baseHeight, 8)};
}

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent) {
    // The arrows take no focus by click or Tab; the number is typed and stepped in the box.
    // DialogLayout also leaves a widget with this policy as it is.
    setFocusPolicy(Qt::NoFocus);
}

// Moves the event filter from the old box to the new one, so that only the current box's Up and
// Down keys step the number. nullptr detaches the arrows. The box is not owned and must outlive
// its use here.
void UpDownControl::SetBuddy(QLineEdit* buddy) {
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
    }
    m_buddy = buddy;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
    }
}

// Only stores the bounds: a number already in the box stays until the next step. The bounds may
// come in either order, as StepBy sorts them.
void UpDownControl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

// The box's text is the only store of the number, so each step parses it anew and writes it back.
// Without a box, or when disabled, nothing happens.
void UpDownControl::StepBy(int steps) {
    if (!m_buddy || !isEnabled()) {
        return;
    }
    bool ok = false;
    int value = m_buddy->text().trimmed().toInt(&ok);
    // An empty box or one holding no number is set to the lower bound as given, and the step
    // itself is not added.
    if (!ok) {
        value = m_lower;
    } else {
        // std::clamp needs its bounds in order, hence min and max. With the range 0 to 100, a
        // typed 250 stepped down becomes 249 and is then cut to 100.
        value = std::clamp(value + steps, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    }
    // QLineEdit emits textChanged for this but not textEdited, which is kept for the user's own
    // typing.
    m_buddy->setText(QString::number(value));
    m_buddy->selectAll();
}

QSize UpDownControl::sizeHint() const {
    // Two arrows of the font's height, side by side with their box.
    const int side = fontMetrics().height();
    return {side, side * 3 / 2};
}

void UpDownControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 15 is split into 7 and 8.
    const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp,
                                               QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

void UpDownControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        StepBy(event->position().y() < height() / 2.0 ? 1 : -1);
        // The box gets the focus since the arrows refuse it, so the keys can go on from where the
        // mouse left off.
        if (m_buddy) {
            m_buddy->setFocus(Qt::MouseFocusReason);
        }
    }
}

void UpDownControl::changeEvent(QEvent* event) {
    // The style options read the enabled state while painting, so a change of it needs a repaint.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            StepBy(key->key() == Qt::Key_Up ? 1 : -1);
            // Up and Down end here even when the number did not change; the box itself does not
            // get them.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the widgets in stored order, then sets the Tab order and the stacking. The table is kept
// by reference and must outlive the layout. The panel's font is read once, here: changing it later
// does not move the controls.
DialogLayout::DialogLayout(const LayoutTable& table, QWidget* panel, const Factory& factory)
    : m_table(table) {
    const DialogUnits units(panel->font());
    m_size = units.ToPixels(m_table.width, m_table.height);
    QWidget* previous = nullptr;
    for (const ControlEntry& c : m_table.controls) {
        QWidget* widget = factory ? factory(c, panel) : nullptr;
        if (!widget) {
            widget = MakeStandardControl(c, panel);
        }
        // The entry's number becomes the object name; -1 leaves the name empty.
        widget->setObjectName(c.id == -1 ? QString() : QString::number(c.id));
        widget->setGeometry(units.ToPixels(c.x, c.y, c.width, c.height));
        if (c.kind == ControlKind::UpDown) {
            auto* upDown = qobject_cast<UpDownControl*>(widget);
            // `previous` is the widget of the entry just before, so a box must directly precede
            // its arrows. A factory may have made either one of another class; the cast then gives
            // nullptr and nothing is bound.
            auto* edit = qobject_cast<QLineEdit*>(previous);
            if (upDown && edit && (c.style & kStyleAutoBuddy)) {
                upDown->SetBuddy(edit);
                if (c.style & kStyleAlignRight) {
                    // The arrows sit at the box's right edge, at the box's height.
                    const QRect box = edit->geometry();
                    // QRect::right() is the last column inside the box, hence the + 1: a box at 10
                    // with width 50 ends at 59, and the arrows start at 60.
                    upDown->setGeometry(box.right() + 1, box.top(), widget->width(), box.height());
                }
            }
        }
        // A control that is no Tab stop can still be clicked into but is skipped by Tab. Edit
        // boxes keep their own policy.
        if (!(c.style & kStyleTabStop) && widget->focusPolicy() != Qt::NoFocus &&
            c.kind != ControlKind::Edit) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        m_controls.push_back(widget);
        previous = widget;
    }
    // Stored order is the Tab order.
    QWidget* lastStop = nullptr;
    // A second pass, since setTabOrder links two existing widgets: stops A, B, C are chained as A
    // to B, then B to C.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_table.controls[i].style & kStyleTabStop) {
            if (lastStop) {
                QWidget::setTabOrder(lastStop, m_controls[i]);
            }
            lastStop = m_controls[i];
        }
    }
    // Group boxes are stored last but must not cover the controls they frame.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_table.controls[i].kind == ControlKind::GroupBox) {
            m_controls[i]->lower();
        }
    }
}

// The number is looked up in the table, not in the object names; this works because both lists
// share their indexes.
QWidget* DialogLayout::Control(int id) const {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_table.controls[i].id == id) {
            return m_controls[i];
        }
    }
    return nullptr;
}

} // namespace halvestine
