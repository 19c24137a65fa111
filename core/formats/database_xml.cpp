// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/database_xml.h"

#include "core/formats/character_references.h"
#include "core/formats/xml_document.h"
#include "core/question_list.h"
#include "core/text_codecs.h"
#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cstring>

namespace halvestine {

namespace {

// Passes over a byte-order mark, blanks, the XML declaration, comments and processing
// instructions: what may stand before the root element.
std::string_view SkipProlog(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (true) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) {
            return {};
        }
        text.remove_prefix(first);
        std::string_view close;
        if (text.starts_with("<?")) {
            close = "?>";
        } else if (text.starts_with("<!--")) {
            close = "-->";
        } else if (text.starts_with("<!DOCTYPE")) {
            // Passed over to find the root; the parse refuses it.
            const std::size_t subset = text.find('[');
            close = subset != std::string_view::npos && subset < text.find('>') ? "]>" : ">";
        } else {
            return text;
        }
        const std::size_t end = text.find(close);
        if (end == std::string_view::npos) {
            return {};
        }
        text.remove_prefix(end + close.size());
    }
}

bool IsRootName(std::string_view rest, std::string_view name) {
    if (!rest.starts_with(name)) {
        return false;
    }
    rest.remove_prefix(name.size());
    return rest.empty() || rest[0] == '>' || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' ||
           rest[0] == '\n' || rest[0] == '/';
}

// A field's text as written: its character data, blanks at both ends left out. A field is
// one piece of character data almost always, and is then not copied.
std::string_view FieldView(const pugi::xml_node& node, std::string& joined) {
    std::string_view text;
    int pieces = 0;
    for (const pugi::xml_node part : node.children()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
            const std::string_view piece = part.value();
            if (++pieces == 1) {
                text = piece;
                continue;
            }
            if (pieces == 2) {
                joined.assign(text);
            }
            joined += piece;
        }
    }
    if (pieces > 1) {
        text = joined;
    }
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // A text that begins on a line of its own (a source list, «   1. …») keeps the indent of
    // that line.
    const std::size_t lineStart = text.find_last_of('\n', first);
    if (lineStart != std::string_view::npos) {
        first = lineStart;
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Appends a field's text with the database's references decoded and control characters
// made spaces; false when the field is empty.
bool AppendField(std::string& out, const pugi::xml_node& node) {
    std::string joined;
    const std::string_view text = FieldView(node, joined);
    if (text.empty()) {
        return false;
    }
    if (text.find('&') != std::string_view::npos && HasCharacterReference(text)) {
        AppendClean(out, DecodeCharacterReferences(text), true);
    } else {
        AppendClean(out, text, true);
    }
    return true;
}

std::string Field(const pugi::xml_node& node, const char* name) {
    std::string out;
    AppendField(out, node.child(name));
    if (out.starts_with('\n')) {
        out.erase(0, 1);
    }
    return out;
}

// Whether the scanner takes the title as a tour header as it stands: «Тур 2», «2 тур».
bool IsTourTitle(std::string_view title) {
    const std::u32string keys = codecs::FoldWord(title);
    const std::u32string_view k = keys;
    if (k.starts_with(U"тур") && (k.size() == 3 || !codecs::IsLetterKey(k[3]))) {
        return true;
    }
    const std::size_t digits = k.find_first_not_of(U"0123456789");
    return digits > 0 && digits != std::u32string_view::npos &&
           k.substr(digits).starts_with(U" тур") &&
           (k.size() == digits + 4 || !codecs::IsLetterKey(k[digits + 4]));
}

class TournamentText {
public:
    TournamentText(std::size_t size, const std::filesystem::path& path) : m_path(path) {
        m_out.reserve(size);
    }

    std::string Take(const pugi::xml_node& root) {
        // The tournament's own title, editors and notes: the introduction.
        Heading(root, false);
        Walk(root);
        return std::move(m_out);
    }

private:
    void Heading(const pugi::xml_node& node, bool tour) {
        const std::string title = Field(node, "Title");
        if (tour) {
            ++m_tours;
            m_out += IsTourTitle(title) ? title
                     : title.empty()    ? FormatString(ids::kIdsDatabaseTourNumber, m_tours)
                                        : FormatString(ids::kIdsDatabaseTour, m_tours, title);
            m_out += '\n';
        } else if (!title.empty()) {
            m_out += title + '\n';
        }
        if (const std::string editors = Field(node, "Editors"); !editors.empty()) {
            m_out += FormatString(ids::kIdsDatabaseEditors, editors) + '\n';
        }
        if (const std::string info = Field(node, "Info"); !info.empty()) {
            m_out += info + '\n';
        }
        m_out += '\n';
    }

    void Walk(const pugi::xml_node& node) {
        const XmlDepth deeper(m_depth, m_path);
        for (const pugi::xml_node child : node.children()) {
            const std::string_view name = child.name();
            if (name == "tour") {
                Heading(child, true);
                Walk(child);
            } else if (name == "question") {
                Question(child);
            }
        }
    }

    void Question(const pugi::xml_node& question) {
        ++m_questions;
        // The fields in the order the text export writes them, whatever their order here.
        enum Part { Number, Text, Answer, Accepted, Comments, Sources, Authors, kFields };
        static constexpr std::string_view kNames[kFields] = {
            "Number", "Question", "Answer", "PassCriteria", "Comments", "Sources", "Authors"};
        pugi::xml_node fields[kFields];
        for (const pugi::xml_node child : question.children()) {
            const std::string_view name = child.name();
            for (int f = 0; f < kFields; ++f) {
                if (name == kNames[f]) {
                    fields[f] = child;
                    break;
                }
            }
        }
        std::string number;
        AppendField(number, fields[Number]);
        if (number.empty() || number.find('\n') != std::string::npos) {
            number = std::to_string(m_questions);
        }
        m_out += LoadString(ids::kIdsFourSQuestion).substr(0, m_questionLabel);
        m_out += number;
        m_out += LoadString(ids::kIdsFourSQuestion).substr(m_questionLabel + 2);
        m_out += '\n';
        const std::size_t text = m_out.size();
        if (AppendField(m_out, fields[Text])) {
            if (m_out[text] == '\n') {
                m_out.erase(text, 1); // the heading's line has ended already
            }
            m_out += '\n';
        }
        m_out += '\n';
        m_out += LoadString(ids::kIdsFourSAnswer);
        m_out += ' ';
        const std::size_t answer = m_out.size();
        if (!AppendField(m_out, fields[Answer]) || m_out[answer] == '\n') {
            m_out.erase(answer - 1, 1); // no blank after the label before a line end
        }
        m_out += "\n\n";
        static constexpr std::pair<Part, int> kLabelled[] = {
            {Accepted, ids::kIdsFourSAccepted},
            {Comments, ids::kIdsFourSComment},
            {Sources, ids::kIdsFourSSource},
            {Authors, ids::kIdsFourSAuthor},
        };
        for (const auto& [field, label] : kLabelled) {
            const std::size_t at = m_out.size();
            m_out += LoadString(label);
            m_out += ' ';
            if (AppendField(m_out, fields[field])) {
                if (m_out[at + LoadString(label).size() + 1] == '\n') {
                    m_out.erase(at + LoadString(label).size(), 1); // «Источник:» alone on its line
                }
                m_out += "\n\n";
            } else {
                m_out.resize(at);
            }
        }
    }

    // Where «%s» stands in the question's heading.
    const std::size_t m_questionLabel = LoadString(ids::kIdsFourSQuestion).find("%s");
    const std::filesystem::path& m_path;
    int m_depth = 0;
    std::string m_out;
    int m_tours = 0;
    int m_questions = 0;
};

// Whether the XML declaration names the Windows code page, which the XML library cannot read.
bool DeclaresWindows1251(std::string_view head) {
    if (!head.starts_with("<?xml")) {
        return false;
    }
    std::string declaration(head.substr(0, head.find("?>")));
    std::transform(declaration.begin(), declaration.end(), declaration.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return declaration.find("1251") != std::string::npos;
}

} // namespace

bool DatabaseXmlReader::Recognises(std::string_view head) const {
    const std::string_view root = SkipProlog(head);
    return IsRootName(root, "<tournament") || IsRootName(root, "<tour");
}

std::string DatabaseXmlReader::ToText(std::span<char> writable,
                                      const std::filesystem::path& path) const {
    const std::string_view bytes(writable.data(), writable.size());
    std::string converted;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (DeclaresWindows1251(bytes.substr(std::min(bytes.find('<'), bytes.size())))) {
        converted = DecodeWindows1251(bytes);
        writable = converted;
        encoding = pugi::encoding_utf8;
    }
    pugi::xml_document document;
    ParseXml(document, writable, path, {}, encoding);
    const pugi::xml_node root = document.document_element();
    const std::string_view name = root.name();
    if (name != "tournament" && name != "tour") {
        throw PackageReadError(path, FormatString(ids::kIdsXmlNotTournament, path.string()));
    }
    return TournamentText(bytes.size(), path).Take(root);
}

} // namespace halvestine
