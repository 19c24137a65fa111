// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace halvestine {

// Takes files dropped on the windows it watches: a drag that carries local files is
// accepted there, and the files dropped are handed on in their order. Any other drag (text,
// a web address) is left to the widget as before.
class CFileDrops : public QObject {
    Q_OBJECT
public:
    using Dropped = std::function<void(const std::vector<std::filesystem::path>& files)>;

    CFileDrops(Dropped dropped, QObject* parent);

    // Files dropped on the widget, or on a child of it that takes no drops, come here.
    void Watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dropped m_dropped;
};

} // namespace halvestine
