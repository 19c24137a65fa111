// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace halvestine {

// Parses XML in place in `buffer`, which the document then points into. Entities other than
// XML's own five and character references are never expanded, nothing is ever fetched, and
// a document type declaration is refused outright: no package needs one. A text that is not
// well-formed is refused with its line and column. `part` names the XML inside a document
// («word/document.xml»), or is empty for a file of XML. Throws PackageReadError.
void ParseXml(pugi::xml_document& document, std::span<char> buffer,
              const std::filesystem::path& path, std::string_view part,
              pugi::xml_encoding encoding = pugi::encoding_auto);

// The element's name without its namespace prefix («w:p» → «p»).
inline std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// An attribute by its name without the prefix.
pugi::xml_attribute LocalAttribute(const pugi::xml_node& node, std::string_view name);

// How deep the readers follow nested elements: far beyond any real document, and well within
// the stack.
inline constexpr int kMaxXmlDepth = 256;

// Counts one level deeper for as long as it lives; a document nested deeper than
// kMaxXmlDepth is refused (PackageReadError).
class XmlDepth {
public:
    XmlDepth(int& depth, const std::filesystem::path& path);
    XmlDepth(const XmlDepth&) = delete;
    XmlDepth& operator=(const XmlDepth&) = delete;
    ~XmlDepth() { --m_depth; }

private:
    int& m_depth;
};

// Appends a text with every control character but tabs and line ends turned into a space
// (a Ctrl+Z would end a text package; no package means one).
void AppendClean(std::string& out, std::string_view text, bool keepLineEnds);

} // namespace halvestine
