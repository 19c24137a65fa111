// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/documents/built_in_documents.h"

#include "core/windows1251.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>

#include <string_view>

namespace halvestine {

std::optional<QByteArray> LoadTextResource(int number) {
    QFile file(QStringLiteral(":/texts/%1").arg(number));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Exactly the stored bytes: the resource's size is the text's length.
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) {
        return std::nullopt;
    }
    return bytes;
}

bool ShowTextResource(QPlainTextEdit& pane, int number) {
    const std::optional<QByteArray> bytes = LoadTextResource(number);
    if (!bytes) {
        return false;
    }
    const std::string utf8 = DecodeWindows1251(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    pane.setPlainText(QString::fromStdString(utf8));
    pane.moveCursor(QTextCursor::Start);
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->minimum());
    pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->minimum());
    return true;
}

} // namespace halvestine
