// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/formats/document_reader.h"

namespace halvestine {

// Word documents (.docx): the paragraphs of word/document.xml in order, one line each, their
// Word numbering written out as «N.» the way Word's own text export writes it, tables row by
// row, pictures kept in the picture cache and named in the text as «(pic: …)». Headers,
// footers, comments and footnotes are no part of a package. Old binary .doc files and
// documents locked by a password are told apart and refused with their own message.
class WordDocumentReader final : public FormatReader {
public:
    DocumentFormat Format() const override { return DocumentFormat::Word; }
    bool Recognises(std::string_view head) const override;
    std::string ToText(std::span<char> bytes, const std::filesystem::path& path) const override;
};

} // namespace halvestine
