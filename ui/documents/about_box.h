// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>

#include <memory>

namespace halvestine {

class DialogLayout;

// The About box: the product name and the program's version, in label 1004.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* owner = nullptr,
                       const QString& version = QCoreApplication::applicationVersion());
    ~CAboutBox() override;

private:
    std::unique_ptr<DialogLayout> m_layout;
};

} // namespace halvestine
