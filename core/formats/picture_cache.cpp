// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/picture_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace halvestine {

namespace {

// FNV-1a, 64 bits: enough to tell packages apart, and needs nothing beyond the standard.
std::string ContentHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // The cast matters where char is signed: byte 0xE9 would otherwise be sign-extended and
        // flip the upper bits too, giving the same package another folder.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen zero-padded hex digits and the terminating NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool IsSafeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

} // namespace

// Only absolute paths count: an empty or relative XDG_CACHE_HOME falls through to HOME, and with
// neither usable the empty result turns caching off for every caller here.
std::filesystem::path PictureCacheRoot() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::filesystem::path base;
    if (cache != nullptr && cache[0] == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return (base / "halvestine" / "pictures").lexically_normal();
}

// Compares path components as text without touching the disk, so the file need not exist.
bool IsInPictureCache(const std::filesystem::path& file) {
    const std::filesystem::path root = PictureCacheRoot();
    if (root.empty() || !file.is_absolute()) {
        return false;
    }
    // Checked before normalising, which would fold the ".." away and hide it.
    for (const auto& part : file) {
        if (part == "..") {
            return false;
        }
    }
    const std::filesystem::path normal = file.lexically_normal();
    auto r = root.begin();
    auto f = normal.begin();
    // Whole components are compared, so a sibling folder "pictures2" does not match "pictures".
    for (; r != root.end() && !r->empty(); ++r, ++f) {
        if (f == normal.end() || *f != *r) {
            return false;
        }
    }
    // Something must remain below the root: a path equal to it gives false.
    return f != normal.end();
}

// Keeps the part after the last slash of either kind, so "a/..my pic.png" becomes "my_pic.png".
// Replacement goes byte by byte: a two-byte UTF-8 letter turns into two underscores.
std::string SafeFileName(std::string_view wanted) {
    const std::size_t slash = wanted.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        wanted.remove_prefix(slash + 1);
    }
    std::string name;
    for (const char c : wanted) {
        name += IsSafeCharacter(c) ? c : '_';
    }
    // Names made only of dots end up empty and become "picture"; the rest can't clash with the
    // ".part-" files Keep writes.
    while (!name.empty() && name.front() == '.') {
        name.erase(name.begin());
    }
    return name.empty() ? std::string("picture") : name;
}

PictureCache::PictureCache(std::string_view packageBytes) {
    const std::filesystem::path root = PictureCacheRoot();
    if (!root.empty()) {
        // Without a root m_folder stays empty, which Kept and Keep both test first.
        m_folder = root / ContentHash(packageBytes);
    }
}

std::optional<std::filesystem::path> PictureCache::Kept(std::string_view name,
                                                        std::uint64_t size) const {
    if (m_folder.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path file = m_folder / SafeFileName(name);
    std::error_code error;
    // The order matters: file_size sets error anew, and !error is read after it.
    if (std::filesystem::is_regular_file(file, error) &&
        std::filesystem::file_size(file, error) == size && !error) {
        return file;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PictureCache::Keep(std::string_view wanted,
                                                        std::string_view bytes) {
    if (m_folder.empty()) {
        return std::nullopt;
    }
    if (std::optional<std::filesystem::path> kept = Kept(wanted, bytes.size())) {
        return kept; // kept when the package was opened before
    }
    // The name is this program's own: the document's name cannot lead out of the folder.
    const std::filesystem::path file = m_folder / SafeFileName(wanted);
    std::error_code error;
    // The error code decides, because the call also returns false when the folder already exists.
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        return std::nullopt;
    }
    // Written beside and renamed, so that a half-written picture is never taken for one.
    const std::filesystem::path part =
        m_folder / (".part-" + std::to_string(::getpid()) + "-" + file.filename().string());
    {
        // The inner scope closes the stream before the rename. The process id in the name keeps
        // two running programs from writing the same part file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // those as well as a failed flush.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, error);
            return std::nullopt;
        }
    }
    // Both names lie in one folder, so the rename stays within a file system and replaces an older
    // file of that name in one step.
    std::filesystem::rename(part, file, error);
    if (error) {
        std::filesystem::remove(part, error);
        return std::nullopt;
    }
    return file;
}

} // namespace halvestine
