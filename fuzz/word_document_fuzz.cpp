// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The Word reader on any bytes: zip archives that lie about their sizes, XML that is not
// well-formed, numbering and relationships that lead nowhere. It gives a text or refuses
// with PackageReadError, and writes pictures only into its cache.

#include "core/formats/picture_cache.h"
#include "core/formats/word_document.h"
#include "fuzz/document_readers.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pictures of the inputs go to a folder of the run's own.
    std::string folder =
        (std::filesystem::temp_directory_path() / "halvestine-fuzz-XXXXXX").string();
    halvestine::fuzz::Check(::mkdtemp(folder.data()) != nullptr, "a cache folder can be made");
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const halvestine::WordDocumentReader reader;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    halvestine::fuzz::CheckDocument(reader, bytes);
    return 0;
}
