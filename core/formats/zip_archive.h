// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace halvestine {

// The largest part of a document that is unpacked, and the most it may grow by unpacking:
// far beyond any real document, and a zip bomb is refused before its memory is taken.
inline constexpr std::uint64_t kMaxZipEntry = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxZipRatio = 200;
// Below this size any ratio is fine: a small part of repeated XML packs very tightly.
inline constexpr std::uint64_t kZipRatioFrom = std::uint64_t{16} << 20;

// A zip archive in memory, read only. Every failure throws PackageReadError with the
// message for the user.
class ZipArchive {
public:
    // `bytes` must outlive the archive.
    ZipArchive(std::string_view bytes, const std::filesystem::path& path);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    bool Has(std::string_view name) const;
    // The unpacked size the archive gives for an entry; nullopt when there is none.
    std::optional<std::uint64_t> SizeOf(std::string_view name) const;
    // The unpacked entry; nullopt when there is none of that name.
    std::optional<std::string> Read(std::string_view name) const;

private:
    std::optional<std::int64_t> Locate(std::string_view name) const;

    const std::filesystem::path& m_path;
    zip* m_zip = nullptr;
};

} // namespace halvestine
