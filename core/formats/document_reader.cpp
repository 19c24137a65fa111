// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/document_reader.h"

#include "core/formats/database_xml.h"
#include "core/formats/word_document.h"

namespace halvestine {

const FormatReader* ChooseDocumentReader(std::string_view head) {
    static const WordDocumentReader kWord;
    static const DatabaseXmlReader kDatabaseXml;
    static const FormatReader* const kReaders[] = {&kWord, &kDatabaseXml};
    for (const FormatReader* reader : kReaders) {
        if (reader->Recognises(head.substr(0, kFormatHeadBytes))) {
            return reader;
        }
    }
    return nullptr;
}

} // namespace halvestine
