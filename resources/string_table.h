// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace halvestine {

// The program's string table (UTF-8). An entry that is not in the table reads as
// empty text, as a missing resource string does.
std::string_view LoadString(int id);
bool HasString(int id);

// The reason the system gave for a failed file operation, in the user's words where the
// string table has them.
std::string SystemReasonText(const std::error_code& error);

// A command's string is "prompt\ntooltip"; either part may be absent.
std::string_view CommandPrompt(int command);
std::string_view CommandTooltip(int command);

namespace detail {
// The format comes from the string table, so the compiler cannot check it; the table's
// tests check every formatted entry against the arguments its callers pass.
std::string Format(const char* format, ...);

inline const char* PrintfArgument(const std::string& text) {
    return text.c_str();
}
inline const char* PrintfArgument(const char* text) {
    return text;
}
template <typename T>
requires std::is_integral_v<T>
inline int PrintfArgument(T value) {
    return static_cast<int>(value);
}
} // namespace detail

// Formats string `id` printf-style ("%i" takes an int, "%s" a text).
template <typename... Args> std::string FormatString(int id, const Args&... args) {
    return detail::Format(LoadString(id).data(), detail::PrintfArgument(args)...);
}

} // namespace halvestine
