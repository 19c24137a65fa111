// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// Word documents made by the tests from our own texts: a zip archive written here byte by
// byte (stored, not packed), so that a test may also write one that lies about its sizes or
// says it is encrypted.

#include "tests/common/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvestine::testing {

struct ZipEntry {
    std::string name;
    std::string data;
    std::uint32_t declaredSize = 0; // the unpacked size the archive claims; 0: the real one
    bool encrypted = false;         // the entry's flag says so (its data is plain)
};

inline std::uint32_t Crc32(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The bytes of a zip archive holding the entries, stored.
inline std::string Zip(const std::vector<ZipEntry>& entries) {
    std::string out;
    std::string directory;
    for (const ZipEntry& e : entries) {
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto size = static_cast<std::uint32_t>(e.data.size());
        const std::uint32_t declared = e.declaredSize != 0 ? e.declaredSize : size;
        const std::uint32_t crc = Crc32(e.data);
        const std::uint32_t flags = (e.encrypted ? 1u : 0u) | 0x800u; // UTF-8 names
        const auto header = [&](std::string& to, bool central) {
            Put32(to, central ? 0x02014B50u : 0x04034B50u);
            if (central) {
                Put16(to, 20); // made by
            }
            Put16(to, 20); // needed
            Put16(to, flags);
            Put16(to, 0); // stored
            Put32(to, 0); // time and date
            Put32(to, crc);
            Put32(to, size);
            Put32(to, declared);
            Put16(to, static_cast<std::uint32_t>(e.name.size()));
            Put16(to, 0); // extra
            if (central) {
                Put16(to, 0); // comment
                Put16(to, 0); // disk
                Put16(to, 0); // internal attributes
                Put32(to, 0); // external attributes
                Put32(to, offset);
            }
            to += e.name;
        };
        header(out, false);
        out += e.data;
        header(directory, true);
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054B50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

inline constexpr std::string_view kWordNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")";

// word/document.xml around the body's XML.
inline std::string WordDocumentXml(std::string_view body) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") +
           "\n<w:document" + std::string(kWordNamespaces) + "><w:body>" + std::string(body) +
           "<w:sectPr/></w:body></w:document>";
}

// A paragraph of one run.
inline std::string P(std::string_view text) {
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r></w:p>";
}

// A paragraph of a Word list.
inline std::string NumberedP(int numId, int level, std::string_view text) {
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
           "\"/><w:numId w:val=\"" + std::to_string(numId) + "\"/></w:numPr></w:pPr><w:r><w:t>" +
           std::string(text) + "</w:t></w:r></w:p>";
}

struct WordParts {
    std::string body;                                            // the XML inside <w:body>
    std::string numbering{};                                     // word/numbering.xml, if any
    std::vector<std::pair<std::string, std::string>> pictures{}; // relationship id, target
    std::vector<ZipEntry> more{};                                // media and other parts
};

// The bytes of a .docx holding the parts.
inline std::string Docx(const WordParts& parts) {
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"word/document.xml", WordDocumentXml(parts.body)},
    };
    if (!parts.numbering.empty()) {
        entries.push_back({"word/numbering.xml", "<?xml version=\"1.0\"?><w:numbering" +
                                                     std::string(kWordNamespaces) + ">" +
                                                     parts.numbering + "</w:numbering>"});
    }
    std::string relations =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const auto& [id, target] : parts.pictures) {
        relations += "<Relationship Id=\"" + id +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/image\" Target=\"" +
                     target + "\"/>";
    }
    relations += "</Relationships>";
    entries.push_back({"word/_rels/document.xml.rels", relations});
    entries.insert(entries.end(), parts.more.begin(), parts.more.end());
    return Zip(entries);
}

// A run holding a picture of the document's relationships, as Word writes it.
inline std::string PictureRun(std::string_view id) {
    return "<w:r><w:drawing><wp:inline><a:graphic><a:graphicData><a:blip r:embed=\"" +
           std::string(id) + "\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// Points the picture cache at a folder of the test's own for as long as it lives.
class CacheFolder {
public:
    CacheFolder() {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) {
            m_old = old;
        }
        ::setenv("XDG_CACHE_HOME", m_dir.Path().c_str(), 1);
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    ~CacheFolder() {
        if (m_old) {
            ::setenv("XDG_CACHE_HOME", m_old->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }
    const std::filesystem::path& Root() const { return m_dir.Path(); }

private:
    TempDir m_dir;
    std::optional<std::string> m_old;
};

} // namespace halvestine::testing
