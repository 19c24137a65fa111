#pragma once

#include <string_view>

namespace halvestine {

// The encodings a question package may be written in. Auto lets the loader decide from the
// bytes.
enum class TextEncoding { Auto, Windows1251, Utf8, Utf16Le, Utf16Be, Koi8R, Cp866 };

// The name a user knows the encoding by ("Windows-1251", "UTF-8", ...); "Auto" for Auto.
std::string_view EncodingName(TextEncoding encoding);

} // namespace halvestine
