// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <string>
#include <string_view>

namespace halvestine {

// The text with the HTML character references the question database writes («&amp;»,
// «&quot;», «&Eacute;», «&#769;», «&#x301;») turned into their characters. A reference this
// program does not know, or one that names no character a text may hold, stays as written.
std::string DecodeCharacterReferences(std::string_view utf8);

// Whether the text holds anything DecodeCharacterReferences would change: most texts do not,
// and are then kept as they are.
bool HasCharacterReference(std::string_view utf8);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

} // namespace halvestine
