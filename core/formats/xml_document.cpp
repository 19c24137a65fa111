// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/xml_document.h"

#include "core/question_list.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>

namespace halvestine {

void ParseXml(pugi::xml_document& document, std::span<char> buffer,
              const std::filesystem::path& path, std::string_view part,
              pugi::xml_encoding encoding) {
    // The line of an error is counted in the bytes as they were: parsing in place rewrites
    // them. Only a failed parse pays for the copy.
    const std::string pristine = buffer.size() <= (std::size_t{1} << 20)
                                     ? std::string(buffer.data(), buffer.size())
                                     : std::string();
    const pugi::xml_parse_result result = document.load_buffer_inplace(
        buffer.data(), buffer.size(),
        pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single, encoding);
    if (!result) {
        std::string_view original = pristine;
        if (original.empty()) {
            // A large part: its line counted in what the parse left.
            original = std::string_view(buffer.data(), buffer.size());
        }
        const auto offset = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
            result.offset, 0, static_cast<std::ptrdiff_t>(original.size())));
        const std::string_view before = original.substr(0, offset);
        const auto line = static_cast<int>(std::count(before.begin(), before.end(), '\n') + 1);
        const std::size_t lineStart = before.find_last_of('\n');
        const auto column = static_cast<int>(
            offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1);
        throw PackageReadError(
            path, part.empty() ? FormatString(ids::kIdsXmlMalformed, path.string(), line, column)
                               : FormatString(ids::kIdsDocumentPartMalformed, path.string(),
                                              std::string(part), line, column));
    }
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_doctype) {
            throw PackageReadError(path, FormatString(ids::kIdsXmlDoctype, path.string()));
        }
    }
}

pugi::xml_attribute LocalAttribute(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        std::string_view full = attribute.name();
        const std::size_t colon = full.find(':');
        if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name) {
            return attribute;
        }
    }
    return {};
}

XmlDepth::XmlDepth(int& depth, const std::filesystem::path& path) : m_depth(depth) {
    if (++m_depth > kMaxXmlDepth) {
        --m_depth;
        throw PackageReadError(path,
                               FormatString(ids::kIdsXmlTooDeep, path.string(), kMaxXmlDepth));
    }
}

void AppendClean(std::string& out, std::string_view text, bool keepLineEnds) {
    const std::size_t at = out.size();
    out.append(text);
    for (std::size_t i = at; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x20 && c != '\t' && !(keepLineEnds && c == '\n')) {
            out[i] = ' ';
        }
    }
}

} // namespace halvestine
