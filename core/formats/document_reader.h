// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/text_encoding.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace halvestine {

class PackageScanner;
struct HeadingWords;

// The formats a package comes in. Texts (plain text with heading words, 4s) have their
// lines sorted as the file arrives; documents (Word, the question database's XML) are read
// whole and turned into the lines of a text, which a text reader then sorts.
enum class DocumentFormat { PlainText, FourS, Word, DatabaseXml };

// How many first bytes of a file tell a document's format.
inline constexpr std::size_t kFormatHeadBytes = 4096;

// A reader of one package format, chosen by the file's content: a document by its first
// bytes (ChooseDocumentReader), to be turned whole into text; a text by its lines once its
// encoding is known (ChooseTextReader), to sort them as they arrive.
class FormatReader {
public:
    virtual ~FormatReader() = default;
    virtual DocumentFormat Format() const = 0;
    // Whether the file's first bytes (at most kFormatHeadBytes) are this document format's.
    // A text has no such mark: a text reader never claims them.
    virtual bool Recognises(std::string_view head) const = 0;
    // A document's text as the lines of a plain text package: UTF-8, LF between lines, no
    // control character but tabs. The document is read in place: its bytes may be changed.
    // Throws PackageReadError naming `path` when the file cannot be taken. Only a document
    // reader is asked.
    virtual std::string ToText(std::span<char> bytes, const std::filesystem::path& path) const;
    // A scanner sorting the lines of a text in this reader's layout as they arrive (its
    // encoding UTF-8 or a single-byte code page). Only a text reader is asked.
    virtual PackageScanner Scanner(TextEncoding scanEncoding, const HeadingWords& words,
                                   char lineEnd) const;
    // How many questions this reader finds in the first lines of a text.
    std::size_t QuestionsIn(std::string_view sample, TextEncoding scanEncoding,
                            const HeadingWords& words, char lineEnd) const;
};

// The reader of the document whose first bytes these are; null for a text, whose reader is
// told by its lines (ChooseTextReader).
const FormatReader* ChooseDocumentReader(std::string_view head);

// The reader of a text's lines, from its first lines: the one finding more questions there.
// `document` is the reader the text came from (null for a text file): the database's XML is
// written as plain text, while a Word document may hold either layout. When the lines find
// as many questions either way, a text file named .4s (`fourSName`) is a 4s package.
const FormatReader& ChooseTextReader(std::string_view sample, TextEncoding scanEncoding,
                                     const HeadingWords& words, char lineEnd,
                                     const FormatReader* document, bool fourSName);

} // namespace halvestine
