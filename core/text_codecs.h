// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// The loader's own codecs, shared by the detection, the package reader and the texts it
// hands out. Not for use outside core: DecodeText is the public face.

#include "core/text_encoding.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace halvestine::codecs {

// The code point of every byte of a single-byte code page.
using ByteTable = std::array<char32_t, 256>;

// The table of a single-byte encoding.
const ByteTable& CodePoints(TextEncoding singleByte);

// Writes the UTF-8 form of bytes of a single-byte encoding at `out`, which must have
// DecodedCapacity(bytes.size()) bytes of room (core/windows1251.h); returns the end.
char* DecodeSingleByteInto(char* out, std::string_view bytes, TextEncoding singleByte);

// The room DecodeUtf8Into needs: a malformed byte becomes three.
constexpr std::size_t CheckedUtf8Capacity(std::size_t size) {
    return 3 * size;
}

// Copies UTF-8 to `out`, each byte of a malformed sequence becoming U+FFFD; returns the end.
char* DecodeUtf8Into(char* out, std::string_view bytes);

// Reads one code point and moves past it; a malformed sequence gives U+FFFD and moves one
// byte on. `p` must be before `end`.
char32_t NextUtf8(const unsigned char*& p, const unsigned char* end);

// Writes the UTF-8 form of a code point; returns the end.
char* AppendUtf8(char* out, char32_t cp);

// UTF-16 code units (no byte-order mark) to UTF-8; a lone surrogate or an odd last byte
// becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The folded characters (FoldKey) of a UTF-8 word.
std::u32string FoldWord(std::string_view utf8);

// A character as the heading rules compare it: letters in their small form, ё as е, every
// kind of space (the no-break space, the byte-order mark and the zero-width spaces among
// them) as ' ', and every kind of dash as '-'. Tab and CR stay what they are.
constexpr char32_t FoldKey(char32_t cp) {
    if (cp < 0x80) {
        if (cp >= 'A' && cp <= 'Z') {
            return cp + 32;
        }
        return cp == '\v' || cp == '\f' ? U' ' : cp;
    }
    if (cp >= 0x410 && cp <= 0x42F) {
        return cp + 0x20;
    }
    if (cp >= 0x400 && cp <= 0x40F) {
        cp += 0x50;
    }
    if (cp == 0x451) {
        return 0x435;
    }
    if (cp == 0x490) {
        return 0x491;
    }
    if (cp == 0xA0 || cp == 0xFEFF || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x202F ||
        cp == 0x2060) {
        return ' ';
    }
    if ((cp >= 0x2010 && cp <= 0x2014) || cp == 0x2212) {
        return '-';
    }
    return cp;
}

// Whether a folded character is a letter of the heading words' alphabets.
constexpr bool IsLetterKey(char32_t key) {
    return (key >= 'a' && key <= 'z') || (key >= 0x430 && key <= 0x45F) || key == 0x491;
}

} // namespace halvestine::codecs
