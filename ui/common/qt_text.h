// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/string_table.h"

#include <QString>

#include <string_view>

namespace halvestine {

// The program's own UTF-8 texts (the tables, the core's texts) as Qt strings.
inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A string of the string table as a Qt string.
inline QString TableString(int id) {
    return ToQString(LoadString(id));
}

} // namespace halvestine
