// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QDialog>

#include <cstdint>

class QProgressBar;

namespace halvestine {

// The box shown while a large package is read: which file, how far the reading has come, and
// «Отмена», which calls the reading off (so do Esc and the close box: the box is rejected).
// Its parts are named "loadProgress", "loadProgressBar" and "loadCancel".
class CLoadProgressDialog : public QDialog {
    Q_OBJECT
public:
    CLoadProgressDialog(QWidget* owner, const QString& fileName);

    // The bytes read so far of the file's size.
    void SetProgress(std::uint64_t done, std::uint64_t total);

private:
    QProgressBar* m_bar;
};

} // namespace halvestine
