/*
 * Reads a named value out of a version block embedded as a section of a 64-bit little-endian ELF
 * executable. The path runs from the file's section table, through its section names, to the raw
 * bytes of the matching section, which are then split into zero-terminated fields and searched by
 * key. Nothing is cached, so each lookup of the program's own version opens and parses the
 * executable again. Failures at any stage come back as nullopt, without a reason.
 */
#include "ui/version_info.h"

#include <QCoreApplication>
#include <QFile>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "version_block.inc"

namespace halvestine {
namespace {

constexpr char kSectionName[] = "halvestine_version";
constexpr std::string_view kBlockHeader = "VS_VERSION_INFO";
// Far beyond any real block or section-name table; a larger one is a damaged file.
constexpr qint64 kMaxBlockSize = 64 * 1024;
constexpr qint64 kMaxNameTableSize = 1024 * 1024;

// Succeeds only if the whole range lies in the file and is read in full. Comparing size with the
// bytes left avoids overflow in offset + size: in a 100-byte file, 20 bytes at offset 90 are
// refused because 20 > 10. Unsigned ELF offsets too large for qint64 arrive here negative and are
// refused too.
bool ReadAt(QFile& file, qint64 offset, void* target, qint64 size) {
    if (offset < 0 || size < 0 || offset > file.size() || size > file.size() - offset) {
        return false;
    }
    return file.seek(offset) && file.read(static_cast<char*>(target), size) == size;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

} // namespace

std::optional<QByteArray> ReadVersionBlock(const QString& executable) {
    QFile file(executable);
    if (executable.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Elf64_Ehdr header{};
    if (!ReadAt(file, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    // The count is a 16-bit field, which bounds this allocation at about 4 MB even for a damaged
    // header.
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (header.e_shoff > static_cast<Elf64_Off>(file.size()) ||
        !ReadAt(file, static_cast<qint64>(header.e_shoff), sections.data(),
                static_cast<qint64>(sections.size() * sizeof(Elf64_Shdr)))) {
        return std::nullopt;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // Checked before the allocation below, since the size comes straight from the file.
    if (names.sh_size > static_cast<Elf64_Xword>(kMaxNameTableSize)) {
        return std::nullopt;
    }
    std::vector<char> nameTable(names.sh_size);
    if (!ReadAt(file, static_cast<qint64>(names.sh_offset), nameTable.data(),
                static_cast<qint64>(nameTable.size()))) {
        return std::nullopt;
    }
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= nameTable.size() || section.sh_type != SHT_PROGBITS) {
            continue;
        }
        const std::size_t room = nameTable.size() - section.sh_name;
        const char* name = nameTable.data() + section.sh_name;
        // A result equal to room means no terminator before the table ends, so this test must
        // precede strcmp, which would otherwise read past the buffer.
        if (strnlen(name, room) == room || std::strcmp(name, kSectionName) != 0) {
            continue;
        }
        if (section.sh_size == 0 || section.sh_size > static_cast<Elf64_Xword>(kMaxBlockSize)) {
            return std::nullopt;
        }
        QByteArray block(static_cast<qsizetype>(section.sh_size), '\0');
        if (!ReadAt(file, static_cast<qint64>(section.sh_offset), block.data(), block.size())) {
            return std::nullopt;
        }
        return block;
    }
    return std::nullopt;
}

std::optional<std::string> QueryVersionValue(const QByteArray& block, std::string_view key) {
    std::vector<std::string_view> fields;
    std::string_view rest(block.constData(), static_cast<std::size_t>(block.size()));
    // The linker may pad the section with zero bytes after the block's last field.
    while (rest.size() >= 2 && rest.ends_with(std::string_view("\0\0", 2))) {
        // Dropping one byte at a time keeps the last field's own terminator: "1.0" followed by
        // three zeros ends up followed by one.
        rest.remove_suffix(1);
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos) {
            return std::nullopt; // every field ends in a zero byte
        }
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // The header plus key and value pairs gives an odd count: one pair makes 3 fields, while 4
    // would leave a key without a value.
    if (fields.empty() || fields.front() != kBlockHeader || fields.size() % 2 != 1) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        if (EqualsIgnoreAsciiCase(fields[i], key)) {
            // The fields are views into the block, so the value is copied to outlive it. With
            // duplicate keys the first wins.
            return std::string(fields[i + 1]);
        }
    }
    return std::nullopt;
}

std::optional<std::string> LookUpProgramVersion(std::string_view key) {
    const std::optional<QByteArray> block =
        ReadVersionBlock(QCoreApplication::applicationFilePath());
    if (!block) {
        return std::nullopt;
    }
    return QueryVersionValue(*block, key);
}

} // namespace halvestine
