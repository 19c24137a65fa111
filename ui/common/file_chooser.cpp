// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/file_chooser.h"

#include "ui/common/qt_text.h"

#include <QFileDialog>

namespace halvestine {

QStringList ToNameFilters(std::string_view filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs; a last name without a pattern is dropped. "Text|*.txt||" splits
    // into "Text", "*.txt" and two empty parts, so the second round stops at the empty name.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        if (name.isEmpty()) {
            break; // the "||" that ends the list
        }
        QString pattern = parts[i + 1];
        // Qt separates the patterns of one filter with blanks, the system's form with ';'.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Built before "*.*" is shortened, since the name carries the long form: "All (*.*)" with
        // "*.*" becomes "All (*)", while "Text" with "*.txt" becomes "Text (*.txt)".
        const QString shown = QStringLiteral("(%1)").arg(pattern);
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        if (name.endsWith(shown)) {
            filters << name.left(name.size() - shown.size()) + QStringLiteral("(%1)").arg(pattern);
        } else {
            filters << QStringLiteral("%1 (%2)").arg(name, pattern);
        }
    }
    return filters;
}

std::optional<std::filesystem::path> SystemFileChooser::ChooseFile(QWidget* owner,
                                                                   const FileRequest& request) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // mustExist counts on its own, whatever `save` says; it is true by default, so a request for a
    // new file has to clear it.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(ToNameFilters(request.filter));
    QString suffix = QString::fromStdString(request.defaultExtension);
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    // The initial file wins over the initial folder; with neither, the dialog picks its own
    // starting place.
    if (!request.initialFile.empty()) {
        const QString initial = QString::fromStdString(request.initialFile.string());
        dialog.selectFile(initial);
    } else if (!request.initialFolder.empty()) {
        dialog.setDirectory(QString::fromStdString(request.initialFolder.string()));
    }
    // exec blocks until the dialog closes. An accepted dialog with no file counts as cancelled,
    // which keeps constFirst below off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

} // namespace halvestine
