// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The reader of the question database's XML on any bytes, and the character references of
// its texts: a text of plain lines or PackageReadError, never an entity expanded.

#include "core/formats/character_references.h"
#include "core/formats/database_xml.h"
#include "fuzz/document_readers.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const halvestine::DatabaseXmlReader reader;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    halvestine::fuzz::CheckDocument(reader, bytes);
    // Decoding never lengthens a text: each reference is longer than its character.
    const std::string decoded = halvestine::DecodeCharacterReferences(bytes);
    halvestine::fuzz::Check(decoded.size() <= bytes.size(), "decoding never lengthens a text");
    halvestine::fuzz::Check(!halvestine::HasCharacterReference(bytes) || decoded != bytes,
                            "a reference found is decoded");
    return 0;
}
