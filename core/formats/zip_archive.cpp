// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/zip_archive.h"

#include "core/question_list.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <zip.h>

#include <algorithm>
#include <limits>

namespace halvestine {

namespace {

int MiBRoundedUp(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    return static_cast<int>(std::min<std::uint64_t>(bytes / kMiB + (bytes % kMiB != 0),
                                                    std::numeric_limits<int>::max()));
}

// What went wrong, in the user's words.
int ReasonOf(int zipError) {
    switch (zipError) {
    case ZIP_ER_NOZIP:
        return ids::kIdsZipNotZip;
    case ZIP_ER_CRC:
        return ids::kIdsZipChecksum;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return ids::kIdsZipUnknownMethod;
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return ids::kIdsZipCut;
    default:
        return ids::kIdsZipInconsistent;
    }
}

[[noreturn]] void RefuseBroken(const std::filesystem::path& path, int zipError) {
    throw PackageReadError(path, FormatString(ids::kIdsZipBroken, path.string(),
                                              std::string(LoadString(ReasonOf(zipError)))));
}

int ErrorOf(zip_t* archive) {
    return zip_error_code_zip(zip_get_error(archive));
}

} // namespace

ZipArchive::ZipArchive(std::string_view bytes, const std::filesystem::path& path) : m_path(path) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw std::bad_alloc();
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (m_zip == nullptr) {
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        RefuseBroken(path, code);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    if (m_zip != nullptr) {
        zip_discard(m_zip);
    }
}

std::optional<std::int64_t> ZipArchive::Locate(std::string_view name) const {
    const std::string key(name);
    // Word writes its part names in one case; other programs not always.
    const zip_int64_t index = zip_name_locate(m_zip, key.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return std::nullopt;
    }
    return index;
}

bool ZipArchive::Has(std::string_view name) const {
    return Locate(name).has_value();
}

std::optional<std::uint64_t> ZipArchive::SizeOf(std::string_view name) const {
    const std::optional<std::int64_t> index = Locate(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!index || zip_stat_index(m_zip, static_cast<zip_uint64_t>(*index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        return std::nullopt;
    }
    return stat.size;
}

std::optional<std::string> ZipArchive::Read(std::string_view name) const {
    const std::optional<std::int64_t> index = Locate(name);
    if (!index) {
        return std::nullopt;
    }
    const auto entry = static_cast<zip_uint64_t>(*index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, entry, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        RefuseBroken(m_path, ErrorOf(m_zip));
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        throw PackageReadError(m_path, FormatString(ids::kIdsDocumentEncrypted, m_path.string()));
    }
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
    // The sizes the archive declares decide before anything is unpacked; the reading below
    // never goes past the declared size, whatever the packed data would give.
    if (stat.size > kMaxZipEntry ||
        (stat.size > kZipRatioFrom &&
         stat.size / std::max<std::uint64_t>(packed, 1) > kMaxZipRatio)) {
        throw PackageReadError(m_path, FormatString(ids::kIdsZipEntryTooLarge, m_path.string(),
                                                    std::string(name), MiBRoundedUp(stat.size),
                                                    MiBRoundedUp(kMaxZipEntry),
                                                    static_cast<int>(kMaxZipRatio)));
    }
    zip_file_t* file = zip_fopen_index(m_zip, entry, 0);
    if (file == nullptr) {
        if (ErrorOf(m_zip) == ZIP_ER_NOPASSWD) {
            throw PackageReadError(m_path,
                                   FormatString(ids::kIdsDocumentEncrypted, m_path.string()));
        }
        RefuseBroken(m_path, ErrorOf(m_zip));
    }
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    std::size_t filled = 0;
    bool failed = false;
    while (filled < out.size()) {
        const zip_int64_t got = zip_fread(file, out.data() + filled, out.size() - filled);
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // One read more reaches the end of the entry, where its checksum is compared.
    char beyond = 0;
    if (!failed && filled == out.size() && zip_fread(file, &beyond, 1) != 0) {
        failed = true;
    }
    const int code = failed ? zip_error_code_zip(zip_file_get_error(file)) : ZIP_ER_EOF;
    zip_fclose(file);
    if (failed || filled != out.size()) {
        RefuseBroken(m_path, code);
    }
    return out;
}

} // namespace halvestine
