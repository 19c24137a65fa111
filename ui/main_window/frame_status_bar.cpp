// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/frame_status_bar.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QLabel>

namespace halvestine {
namespace {

bool IsOn(const LockKeyState& state, LockKey key) {
    switch (key) {
    case LockKey::Caps:
        return state.caps;
    case LockKey::Num:
        return state.num;
    case LockKey::Scroll:
        return state.scroll;
    }
    return false;
}

} // namespace

CFrameStatusBar::CFrameStatusBar(QWidget* parent)
    : QStatusBar(parent), m_message(new QLabel(this)), m_encoding(new QLabel(this)) {
    setSizeGripEnabled(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setIndent(2);
    addWidget(m_message, 1);
    m_encoding->setObjectName(QStringLiteral("encodingIndicator"));
    m_encoding->setTextFormat(Qt::PlainText);
    m_encoding->setAlignment(Qt::AlignCenter);
    m_encoding->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_encoding->setToolTip(TableString(ids::kIdsEncodingIndicator));
    m_encoding->hide();
    addPermanentWidget(m_encoding);
    for (const IndicatorEntry& entry : StatusIndicators()) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const QString text = TableString(entry.text);
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + 8);
        addPermanentWidget(label);
        m_indicators.push_back({entry.key, text, label});
    }
    ShowIdleMessage();
}

void CFrameStatusBar::SetMessage(const QString& text) {
    m_message->setText(text);
}

void CFrameStatusBar::ShowIdleMessage() {
    SetMessage(m_idle.isEmpty() ? TableString(ids::kIdsIdleMessage) : m_idle);
}

void CFrameStatusBar::SetIdleMessage(const QString& text) {
    m_idle = text;
    ShowIdleMessage();
}

QString CFrameStatusBar::Message() const {
    return m_message->text();
}

void CFrameStatusBar::SetLockKeys(const LockKeyState& state) {
    for (const Indicator& indicator : m_indicators) {
        const QString shown = IsOn(state, indicator.key) ? indicator.text : QString();
        if (indicator.label->text() != shown) {
            indicator.label->setText(shown);
        }
    }
}

void CFrameStatusBar::SetEncoding(const QString& name) {
    m_encoding->setText(name);
    // As wide as the name with room on both sides, like the lock indicators.
    m_encoding->setFixedWidth(m_encoding->fontMetrics().horizontalAdvance(name) + 16);
    m_encoding->setVisible(!name.isEmpty());
}

QString CFrameStatusBar::IndicatorText(LockKey key) const {
    for (const Indicator& indicator : m_indicators) {
        if (indicator.key == key) {
            return indicator.label->text();
        }
    }
    return {};
}

} // namespace halvestine
