// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/document_reader.h"

#include "core/formats/database_xml.h"
#include "core/formats/four_s.h"
#include "core/formats/plain_text.h"
#include "core/formats/word_document.h"

#include <stdexcept>

namespace halvestine {

// Each default here refuses a call meant for the other kind of reader: DatabaseXmlReader overrides
// ToText and leaves Scanner throwing, FourSReader does the reverse. The logic_error marks a
// mistake in the calling code, unlike the PackageReadError that reports a bad file.
std::string FormatReader::ToText(std::span<char> /*bytes*/,
                                 const std::filesystem::path& /*path*/) const {
    throw std::logic_error("a text is sorted as it arrives, not turned into text");
}

PackageScanner FormatReader::Scanner(TextEncoding /*scanEncoding*/, const HeadingWords& /*words*/,
                                     char /*lineEnd*/) const {
    throw std::logic_error("a document is turned into text before its lines are sorted");
}

std::size_t FormatReader::QuestionsIn(std::string_view sample, TextEncoding scanEncoding,
                                      const HeadingWords& words, char lineEnd) const {
    // Scanner is virtual, so the count follows the layout of the reader asked; the scanner is
    // local and nothing of the sample stays in the reader.
    PackageScanner scanner = Scanner(scanEncoding, words, lineEnd);
    scanner.Feed(sample, true);
    return scanner.Finish().items.size();
}

const FormatReader* ChooseDocumentReader(std::string_view head) {
    // Static, since callers receive a pointer to one of these and must never delete it.
    static const WordDocumentReader kWord;
    static const DatabaseXmlReader kDatabaseXml;
    static const FormatReader* const kReaders[] = {&kWord, &kDatabaseXml};
    for (const FormatReader* reader : kReaders) {
        // A head shorter than the limit is passed whole, as substr clamps the length.
        if (reader->Recognises(head.substr(0, kFormatHeadBytes))) {
            return reader;
        }
    }
    return nullptr;
}

const FormatReader& ChooseTextReader(std::string_view sample, TextEncoding scanEncoding,
                                     const HeadingWords& words, char lineEnd,
                                     const FormatReader* document, bool fourSName) {
    static const PlainTextReader kPlainText;
    static const FourSReader kFourS;
    if (document != nullptr && document->Format() == DocumentFormat::DatabaseXml) {
        return kPlainText;
    }
    const std::size_t plain = kPlainText.QuestionsIn(sample, scanEncoding, words, lineEnd);
    const std::size_t fourS = kFourS.QuestionsIn(sample, scanEncoding, words, lineEnd);
    // With 3 questions either way, a text file named .4s goes to the 4s reader, but a Word
    // document stays plain text whatever its name.
    if (fourS > plain || (fourS == plain && document == nullptr && fourSName)) {
        return kFourS;
    }
    return kPlainText;
}

} // namespace halvestine
