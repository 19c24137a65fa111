// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// What the document readers promise on any bytes: a text of plain lines, or
// PackageReadError, and the same outcome twice.

#include "core/formats/document_reader.h"
#include "core/question_list.h"
#include "fuzz/check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine::fuzz {

inline std::optional<std::string> ReadDocument(const FormatReader& reader, std::string_view bytes) {
    std::vector<char> copy(bytes.begin(), bytes.end()); // read in place
    try {
        return reader.ToText(copy, "fuzz.package");
    } catch (const PackageReadError&) {
        return std::nullopt;
    }
}

inline void CheckDocument(const FormatReader& reader, std::string_view bytes) {
    const std::optional<std::string> text = ReadDocument(reader, bytes);
    if (text) {
        for (const char c : *text) {
            const auto byte = static_cast<unsigned char>(c);
            Check(byte >= 0x20 || c == '\t' || c == '\n', "a document's text has no control bytes");
        }
    }
    Check(ReadDocument(reader, bytes) == text, "a second reading gives the same text");
}

} // namespace halvestine::fuzz
