// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/file_drops.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace halvestine {
namespace {

std::vector<std::filesystem::path> LocalFiles(const QMimeData* data) {
    std::vector<std::filesystem::path> files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return files;
}

} // namespace

CFileDrops::CFileDrops(Dropped dropped, QObject* parent)
    : QObject(parent), m_dropped(std::move(dropped)) {
}

void CFileDrops::Watch(QWidget& widget) {
    widget.setAcceptDrops(true);
    widget.installEventFilter(this);
}

bool CFileDrops::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (LocalFiles(drag->mimeData()).empty()) {
            return false;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::filesystem::path> files = LocalFiles(drop->mimeData());
        if (files.empty()) {
            return false;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Opened once the drop is over, so the source of the drag is not kept waiting on a
        // message box or on the reading of a large package.
        QTimer::singleShot(0, this, [this, files = std::move(files)] { m_dropped(files); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace halvestine
