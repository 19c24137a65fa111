// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvestine {

// Windows-1251 bytes to UTF-8; the undefined byte 0x98 becomes U+FFFD.
std::string DecodeWindows1251(std::string_view bytes);

// The room DecodeWindows1251Into needs for `size` bytes: three UTF-8 bytes for each (the
// longest form), plus the spare bytes its wide stores may write beyond the last form.
constexpr std::size_t DecodedCapacity(std::size_t size) {
    return 3 * size + 16;
}

// Writes the UTF-8 form of Windows-1251 bytes at `out`, which must have
// DecodedCapacity(bytes.size()) bytes of room; returns the end of the text written.
char* DecodeWindows1251Into(char* out, std::string_view bytes);

// UTF-8 to Windows-1251 bytes; a character Windows-1251 cannot hold becomes '?', and so
// does each byte of malformed UTF-8.
std::string EncodeWindows1251(std::string_view utf8);

// The capital of a Windows-1251 letter (ASCII and every Cyrillic letter of the code page);
// any other byte is returned as it is.
char ToUpperWindows1251(char c);

// The small form of a Windows-1251 letter; any other byte is returned as it is.
char ToLowerWindows1251(char c);

// Whether two Windows-1251 texts are equal with letter case ignored.
bool EqualsIgnoreCaseWindows1251(std::string_view a, std::string_view b);

} // namespace halvestine
