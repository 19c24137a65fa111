// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/heading_words.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace halvestine {

// The encodings a question package may be written in. Auto lets the loader decide from the
// bytes.
enum class TextEncoding { Auto, Windows1251, Utf8, Utf16Le, Utf16Be, Koi8R, Cp866 };

// The name a user knows the encoding by ("Windows-1251", "UTF-8", ...); "Auto" for Auto.
std::string_view EncodingName(TextEncoding encoding);

// The encoding of a package's bytes, never Auto: a byte-order mark decides; then UTF-16
// without a mark; then text that is valid UTF-8 and not plain ASCII; else the Cyrillic code
// page whose reading puts the heading words (UTF-8) at line starts, or failing that reads
// most like Russian text. Plain ASCII is Windows-1251.
TextEncoding DetectEncoding(std::string_view bytes,
                            std::string_view questionWord = kDefaultQuestionWord,
                            std::string_view answerWord = kDefaultAnswerWord);

// The length of the byte-order mark of `encoding` at the start of `bytes`; 0 when none.
std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding encoding);

// The bytes as UTF-8 in `encoding` (Auto: detected). A byte-order mark at the start is
// dropped; what the encoding cannot read becomes U+FFFD; line ends stay as they are.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

} // namespace halvestine
