// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/bars.h"
#include "ui/main_window/lock_keys.h"

#include <QStatusBar>

#include <vector>

class QLabel;

namespace halvestine {

// The main window's status bar: the stretching message pane, the encoding of the package
// shown ("encodingIndicator"), then the CAP, NUM and SCRL indicators, each as wide as its
// text and showing it while its lock is on.
class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CFrameStatusBar(QWidget* parent);

    void SetMessage(const QString& text);
    // The idle text: where the question shown stands, else "Halvestine".
    void ShowIdleMessage();
    // What the idle text says from now on; empty for "Halvestine". Shown at once.
    void SetIdleMessage(const QString& text);
    QString Message() const;
    void SetLockKeys(const LockKeyState& state);
    QString IndicatorText(LockKey key) const;
    // The encoding's name; empty text hides the pane.
    void SetEncoding(const QString& name);

private:
    struct Indicator {
        LockKey key;
        QString text;
        QLabel* label;
    };
    QLabel* m_message;
    QLabel* m_encoding;
    QString m_idle;
    std::vector<Indicator> m_indicators;
};

} // namespace halvestine
