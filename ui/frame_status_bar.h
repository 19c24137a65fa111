#pragma once

#include "resources/bars.h"
#include "ui/lock_keys.h"

#include <QStatusBar>

#include <vector>

class QLabel;

namespace halvestine {

// The main window's status bar: the stretching message pane, then the CAP, NUM and SCRL
// indicators, each as wide as its text and showing it while its lock is on.
class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CFrameStatusBar(QWidget* parent);

    void SetMessage(const QString& text);
    // The idle text "Halvestine".
    void ShowIdleMessage();
    QString Message() const;
    void SetLockKeys(const LockKeyState& state);
    QString IndicatorText(LockKey key) const;

private:
    struct Indicator {
        LockKey key;
        QString text;
        QLabel* label;
    };
    QLabel* m_message;
    std::vector<Indicator> m_indicators;
};

} // namespace halvestine
