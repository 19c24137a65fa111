// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace halvestine {

// Where the pictures of documents are kept: $XDG_CACHE_HOME/halvestine/pictures, or
// ~/.cache/halvestine/pictures; empty when neither can be told.
std::filesystem::path PictureCacheRoot();

// Whether an absolute path lies in the picture cache: a picture a document's text names.
bool IsInPictureCache(const std::filesystem::path& file);

// The pictures of one package, kept in a folder of their own named after the package's
// content, so that opening it again finds them there.
class PictureCache {
public:
    // `packageBytes` decide the folder's name.
    explicit PictureCache(std::string_view packageBytes);

    // The picture kept under the name before, when it has this size.
    std::optional<std::filesystem::path> Kept(std::string_view name, std::uint64_t size) const;
    // Keeps a picture under a name of this program's making from `wanted` (letters, digits,
    // dots, dashes; never a folder of its own), unless it is there already; gives the file,
    // or nullopt when it could not be written.
    std::optional<std::filesystem::path> Keep(std::string_view wanted, std::string_view bytes);

private:
    std::filesystem::path m_folder;
};

// A name for a file made of what a document calls it: its last part with only letters,
// digits, «.», «-», «_», never empty and never opening with a dot.
std::string SafeFileName(std::string_view wanted);

} // namespace halvestine
