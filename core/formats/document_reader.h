// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace halvestine {

// The documents a package comes in. Text packages (plain text with heading words, 4s) are
// sorted line by line as the file arrives (formats/plain_text.h); documents (Word, the
// question database's XML) are read whole and turned into the lines of a plain text package,
// which the same heading rules then sort.
enum class DocumentFormat { Word, DatabaseXml };

// How many first bytes of a file tell its format.
inline constexpr std::size_t kFormatHeadBytes = 4096;

// A reader of a document format, chosen by the file's content.
class FormatReader {
public:
    virtual ~FormatReader() = default;
    virtual DocumentFormat Format() const = 0;
    // Whether the file's first bytes (at most kFormatHeadBytes) are this format's.
    virtual bool Recognises(std::string_view head) const = 0;
    // The document's text as the lines of a plain text package: UTF-8, LF between lines, no
    // control character but tabs. The document is read in place: its bytes may be changed.
    // Throws PackageReadError naming `path` when the file cannot be taken.
    virtual std::string ToText(std::span<char> bytes, const std::filesystem::path& path) const = 0;
};

// The reader of the document whose first bytes these are; null for a text package (plain
// text or 4s, told apart by its lines once its encoding is known).
const FormatReader* ChooseDocumentReader(std::string_view head);

} // namespace halvestine
