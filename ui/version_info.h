#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace halvestine {

// The one value the program reads from its version block.
inline constexpr std::string_view kProductVersionKey = "\\StringFileInfo\\000004B0\\ProductVersion";

// The version block stored in an executable file; nullopt when the file cannot be read or
// holds no block.
std::optional<QByteArray> ReadVersionBlock(const QString& executable);

// The value at `key` in a version block (a path such as kProductVersionKey, letter case
// ignored); nullopt when the block is malformed or lacks the value.
std::optional<std::string> QueryVersionValue(const QByteArray& block, std::string_view key);

// Finds a value of the program's own version block.
using VersionLookup = std::function<std::optional<std::string>(std::string_view key)>;

// The running program's executable, its block, the value; nullopt when any step fails.
std::optional<std::string> LookUpProgramVersion(std::string_view key);

} // namespace halvestine
