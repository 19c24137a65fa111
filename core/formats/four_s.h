// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// The 4s packages of the package tool: their lines sorted by their marks («?», «!», «##»),
// their texts with the marks turned into the labels a reader knows.

#include "core/formats/plain_text.h"

#include <string>
#include <string_view>

namespace halvestine {

class FourSReader final : public FormatReader {
public:
    DocumentFormat Format() const override { return DocumentFormat::FourS; }
    bool Recognises(std::string_view /*head*/) const override { return false; }
    PackageScanner Scanner(TextEncoding scanEncoding, const HeadingWords& words,
                           char lineEnd) const override {
        return PackageScanner(scanEncoding, PackageFormat::FourS, words, lineEnd);
    }
};

// The fields of 4s lines (UTF-8, CR LF between them) with their marks turned into labels;
// the list items of a question (and of an answer) numbered.
std::string RenderFourSFields(std::string_view utf8, bool question);
// 4s header lines without their marks; the number lines are shown in the heading.
std::string RenderFourSBlock(std::string_view utf8);

} // namespace halvestine
