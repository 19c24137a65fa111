// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace halvestine {

struct FileRequest {
    std::string filter;           // "name|pattern|name|pattern||", as the string table holds it
    std::string defaultExtension; // ".txt": added to a typed name that has none
    std::filesystem::path initialFile;
    std::filesystem::path initialFolder; // where the dialog opens when initialFile is empty
    bool mustExist = true;
    bool save = false; // a file to write: the dialog says so and asks before replacing one
};

// The open-file dialog. The frame and the options sheet get one through their constructors,
// so that tests can answer it without a dialog.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file's full path, or nullopt when the dialog was cancelled.
    virtual std::optional<std::filesystem::path> ChooseFile(QWidget* owner,
                                                            const FileRequest& request) = 0;
};

// The platform's dialog (the desktop's own where it has one).
class SystemFileChooser : public FileChooser {
public:
    std::optional<std::filesystem::path> ChooseFile(QWidget* owner,
                                                    const FileRequest& request) override;
};

// The dialog's name filters for a "name|pattern|...||" list: the pattern is shown after the
// name unless the name already shows it, and "*.*" becomes "*" so that names without a dot
// are listed too.
QStringList ToNameFilters(std::string_view filter);

} // namespace halvestine
