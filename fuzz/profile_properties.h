// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// What must hold for every write to a profile text, checked by the profile fuzzers with
// their own plain reading of the lines rather than the module's.

#include "fuzz/check.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine::fuzz {

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

inline bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// The character a text's lines end with: LF, or CR in a text that has no LF.
inline char LineBreakOf(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) {
        return '\n';
    }
    return text.find('\r') != std::string_view::npos ? '\r' : '\n';
}

// The text cut after each line break; the last piece may lack one.
inline std::vector<std::string_view> Pieces(std::string_view text, char lineBreak) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(lineBreak);
        const std::size_t length = at == std::string_view::npos ? text.size() : at + 1;
        pieces.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return pieces;
}

// Whether a line could be the line of one of the keys: "name=..." with that name.
inline bool MayHoldKey(std::string_view piece, std::span<const std::string_view> keys) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view name = TrimBlanks(piece.substr(0, equals));
    for (const std::string_view key : keys) {
        if (SameIgnoringAsciiCase(name, TrimBlanks(key))) {
            return true;
        }
    }
    return false;
}

// Every line of `before` that cannot be the line of a written key is in `after`, byte for
// byte and in its order (a last line without a line end may have gained one); what follows
// them, besides key lines, is only headers of the written sections. A UTF-8 byte-order mark
// at the start of `before` is part of no line and stays at the start.
inline bool OtherLinesKept(std::string_view before, std::string_view after,
                           std::span<const std::string_view> keys,
                           std::span<const std::string_view> sections) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (before.starts_with(kByteOrderMark)) {
        if (!after.starts_with(kByteOrderMark)) {
            return false;
        }
        before.remove_prefix(kByteOrderMark.size());
        after.remove_prefix(kByteOrderMark.size());
    }
    const char lineBreak = LineBreakOf(before);
    const auto beforePieces = Pieces(before, lineBreak);
    const auto afterPieces = Pieces(after, lineBreak);
    std::vector<std::string_view> kept;
    for (const std::string_view piece : afterPieces) {
        if (!MayHoldKey(piece, keys)) {
            kept.push_back(piece);
        }
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < beforePieces.size(); ++i) {
        const std::string_view piece = beforePieces[i];
        if (MayHoldKey(piece, keys)) {
            continue;
        }
        if (k == kept.size()) {
            return false;
        }
        // Only the last line may change, and only by the line end it lacked.
        const bool unterminatedLast = i + 1 == beforePieces.size() && piece.back() != lineBreak;
        if (kept[k] != piece &&
            !(unterminatedLast && kept[k].starts_with(piece) &&
              kept[k].find_first_not_of("\r\n", piece.size()) == std::string_view::npos)) {
            return false;
        }
        ++k;
    }
    for (; k < kept.size(); ++k) {
        std::string_view header = kept[k];
        while (!header.empty() && (header.back() == '\r' || header.back() == '\n')) {
            header.remove_suffix(1);
        }
        bool isWrittenSection = false;
        for (const std::string_view section : sections) {
            isWrittenSection = isWrittenSection || header == "[" + std::string(section) + "]";
        }
        if (!isWrittenSection) {
            return false;
        }
    }
    return true;
}

} // namespace halvestine::fuzz
