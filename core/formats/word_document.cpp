// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/word_document.h"

#include "core/formats/character_references.h"
#include "core/formats/picture_cache.h"
#include "core/formats/xml_document.h"
#include "core/formats/zip_archive.h"
#include "core/question_list.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace halvestine {

namespace {

constexpr std::string_view kZipLocal = "PK\x03\x04";
constexpr std::string_view kZipEmpty = "PK\x05\x06";
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// A document locked by a password is a compound file holding this stream (its name in
// UTF-16).
constexpr std::string_view kEncryptedStream{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32};
constexpr std::string_view kDocumentPart = "word/document.xml";
constexpr std::size_t kLevels = 9;
// All the pictures of one document together: beyond this the rest are left out.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{512} << 20;

int IntValue(const pugi::xml_node& node, int fallback) {
    const pugi::xml_attribute value = LocalAttribute(node, "val");
    if (!value) {
        return fallback;
    }
    const std::string_view text = value.value();
    int result = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() ? result : fallback;
}

std::string_view Value(const pugi::xml_node& node) {
    return LocalAttribute(node, "val").value();
}

// Whether a property such as <w:vanish/> is there and not turned off («w:val="0"»).
bool IsOn(const pugi::xml_node& property) {
    const std::string_view value = Value(property);
    return property && value != "0" && value != "false" && value != "off";
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_node child : node.children()) {
        if (LocalName(child) == name) {
            return child;
        }
    }
    return {};
}

// ---- Numbering ------------------------------------------------------------------------

struct Level {
    int start = 1;
    std::string format = "decimal";
    std::string text;
    int restart = -1; // after which level it starts again, from 1; 0 never; -1 after any above
    bool legal = false;
    std::string suffix = "\t";
};

struct NumberingInstance {
    std::string abstractId;
    std::array<std::optional<int>, kLevels> startOverride;
    std::array<std::optional<Level>, kLevels> levelOverride;
    bool Overrides() const {
        for (std::size_t i = 0; i < kLevels; ++i) {
            if (startOverride[i] || levelOverride[i]) {
                return true;
            }
        }
        return false;
    }
};

Level ReadLevel(const pugi::xml_node& lvl) {
    Level level;
    for (const pugi::xml_node child : lvl.children()) {
        const std::string_view name = LocalName(child);
        if (name == "start") {
            level.start = IntValue(child, 1);
        } else if (name == "numFmt") {
            level.format = Value(child);
        } else if (name == "lvlText") {
            level.text = Value(child);
        } else if (name == "lvlRestart") {
            level.restart = IntValue(child, -1);
        } else if (name == "isLgl") {
            level.legal = IsOn(child);
        } else if (name == "suff") {
            const std::string_view suffix = Value(child);
            level.suffix = suffix == "space" ? " " : suffix == "nothing" ? "" : "\t";
        }
    }
    return level;
}

std::string Roman(int value, bool upper) {
    static constexpr std::pair<int, const char*> kRoman[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"},
    };
    std::string out;
    for (const auto& [step, letters] : kRoman) {
        while (value >= step && out.size() < 32) {
            out += letters;
            value -= step;
        }
    }
    if (upper) {
        for (char& c : out) {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Letters as Word counts with them: a, b, … z, aa, bb, …
std::string Letters(int value, std::u32string_view alphabet) {
    if (value <= 0) {
        return std::to_string(value);
    }
    const auto size = static_cast<int>(alphabet.size());
    const char32_t letter = alphabet[static_cast<std::size_t>((value - 1) % size)];
    std::string out;
    for (int i = 0; i <= (value - 1) / size && i < 8; ++i) {
        AppendUtf8(out, letter);
    }
    return out;
}

std::string FormatNumber(int value, std::string_view format) {
    if (format == "lowerLetter") {
        return Letters(value, U"abcdefghijklmnopqrstuvwxyz");
    }
    if (format == "upperLetter") {
        return Letters(value, U"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    if (format == "russianLower") {
        return Letters(value, U"абвгдежзиклмнопрстуфхцчшщэюя");
    }
    if (format == "russianUpper") {
        return Letters(value, U"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    }
    if ((format == "lowerRoman" || format == "upperRoman") && value > 0 && value < 4000) {
        return Roman(value, format == "upperRoman");
    }
    if (format == "decimalZero" && value >= 0 && value < 10) {
        return "0" + std::to_string(value);
    }
    if (format == "none") {
        return {};
    }
    return std::to_string(value);
}

// Word's lists: the levels of each list, and the count each list has reached.
class Numbering {
public:
    void Read(const pugi::xml_node& root) {
        for (const pugi::xml_node child : root.children()) {
            const std::string_view name = LocalName(child);
            if (name == "abstractNum") {
                const std::string id = LocalAttribute(child, "abstractNumId").value();
                std::array<Level, kLevels>& levels = m_abstract[id];
                // A list of a list style has its levels in the style's own abstract list.
                if (const pugi::xml_node link = Child(child, "numStyleLink")) {
                    m_styleUsers[id] = Value(link);
                }
                if (const pugi::xml_node link = Child(child, "styleLink")) {
                    m_styleOwners[std::string(Value(link))] = id;
                }
                for (const pugi::xml_node lvl : child.children()) {
                    const int index =
                        LocalName(lvl) == "lvl" ? LocalAttribute(lvl, "ilvl").as_int(-1) : -1;
                    if (index >= 0 && index < static_cast<int>(kLevels)) {
                        levels[static_cast<std::size_t>(index)] = ReadLevel(lvl);
                    }
                }
            } else if (name == "num") {
                NumberingInstance& instance = m_instances[LocalAttribute(child, "numId").value()];
                for (const pugi::xml_node part : child.children()) {
                    const std::string_view partName = LocalName(part);
                    if (partName == "abstractNumId") {
                        instance.abstractId = Value(part);
                    } else if (partName == "lvlOverride") {
                        const int index = LocalAttribute(part, "ilvl").as_int(-1);
                        if (index < 0 || index >= static_cast<int>(kLevels)) {
                            continue;
                        }
                        const auto i = static_cast<std::size_t>(index);
                        if (const pugi::xml_node start = Child(part, "startOverride")) {
                            instance.startOverride[i] = IntValue(start, 1);
                        }
                        if (const pugi::xml_node lvl = Child(part, "lvl")) {
                            instance.levelOverride[i] = ReadLevel(lvl);
                        }
                    }
                }
            }
        }
    }

    // The number of the next paragraph of a list at a level, as its level text writes it
    // with what follows it; empty for no list.
    std::string Next(std::string_view numId, int levelIndex) {
        const auto instance = m_instances.find(std::string(numId));
        if (instance == m_instances.end() || levelIndex < 0 ||
            levelIndex >= static_cast<int>(kLevels)) {
            return {};
        }
        auto abstract = m_abstract.find(instance->second.abstractId);
        if (const auto user = m_styleUsers.find(instance->second.abstractId);
            user != m_styleUsers.end()) {
            if (const auto owner = m_styleOwners.find(user->second); owner != m_styleOwners.end()) {
                abstract = m_abstract.find(owner->second);
            }
        }
        if (abstract == m_abstract.end()) {
            return {};
        }
        const NumberingInstance& list = instance->second;
        const auto levelOf = [&](std::size_t i) -> const Level& {
            return list.levelOverride[i] ? *list.levelOverride[i] : abstract->second[i];
        };
        const auto startOf = [&](std::size_t i) {
            return list.startOverride[i] ? *list.startOverride[i] : levelOf(i).start;
        };
        // Lists of one abstract list go on from each other unless one says where it starts.
        Counts& counts =
            m_counts[list.Overrides() ? "n" + std::string(numId) : "a" + list.abstractId];
        const auto at = static_cast<std::size_t>(levelIndex);
        counts.value[at] = counts.started[at] ? counts.value[at] + 1 : startOf(at);
        counts.started[at] = true;
        for (std::size_t deeper = at + 1; deeper < kLevels; ++deeper) {
            const int restart = levelOf(deeper).restart;
            if (restart < 0 || (restart > 0 && restart <= levelIndex + 1)) {
                counts.started[deeper] = false;
            }
        }
        const Level& level = levelOf(at);
        if (level.format == "bullet") {
            return {}; // a bulleted list has no numbers to show
        }
        std::string out;
        const std::string_view text = level.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
                const auto shown = static_cast<std::size_t>(text[i + 1] - '1');
                const int value =
                    shown <= at && counts.started[shown] ? counts.value[shown] : startOf(shown);
                out += FormatNumber(value,
                                    level.legal && shown < at ? "decimal" : levelOf(shown).format);
                ++i;
            } else {
                out += text[i];
            }
        }
        if (out.empty()) {
            return {};
        }
        return out + level.suffix;
    }

private:
    struct Counts {
        std::array<int, kLevels> value{};
        std::array<bool, kLevels> started{};
    };
    std::map<std::string, std::array<Level, kLevels>, std::less<>> m_abstract;
    std::map<std::string, NumberingInstance, std::less<>> m_instances;
    std::map<std::string, Counts, std::less<>> m_counts;
    std::map<std::string, std::string, std::less<>> m_styleUsers;  // abstract list: its style
    std::map<std::string, std::string, std::less<>> m_styleOwners; // style: its abstract list
};

// The list each paragraph style puts its paragraphs in, through the styles it is based on.
class Styles {
public:
    struct ListOf {
        std::string numId;
        int level = 0;
    };

    void Read(const pugi::xml_node& root) {
        for (const pugi::xml_node style : root.children()) {
            if (LocalName(style) != "style") {
                continue;
            }
            Entry& entry = m_styles[LocalAttribute(style, "styleId").value()];
            entry.basedOn = Value(Child(style, "basedOn"));
            const pugi::xml_node numPr = Child(Child(style, "pPr"), "numPr");
            if (numPr) {
                entry.list = ListOf{std::string(Value(Child(numPr, "numId"))),
                                    IntValue(Child(numPr, "ilvl"), 0)};
            }
        }
    }

    std::optional<ListOf> ListOfStyle(std::string_view id) const {
        for (int depth = 0; depth < 16 && !id.empty(); ++depth) {
            const auto found = m_styles.find(id);
            if (found == m_styles.end()) {
                return std::nullopt;
            }
            if (found->second.list) {
                return found->second.list;
            }
            id = found->second.basedOn;
        }
        return std::nullopt;
    }

private:
    struct Entry {
        std::string basedOn;
        std::optional<ListOf> list;
    };
    std::map<std::string, Entry, std::less<>> m_styles;
};

// ---- The document's text --------------------------------------------------------------

// Where the document's relationships lead: its pictures.
std::map<std::string, std::string, std::less<>> ReadPictureTargets(const pugi::xml_node& root) {
    std::map<std::string, std::string, std::less<>> targets;
    for (const pugi::xml_node relation : root.children()) {
        if (LocalName(relation) != "Relationship" ||
            std::string_view(relation.attribute("TargetMode").value()) == "External") {
            continue;
        }
        targets.emplace(relation.attribute("Id").value(), relation.attribute("Target").value());
    }
    return targets;
}

// The part a relationship's target names, from the folder of word/document.xml; empty when
// it would lead out of the package.
std::string PartOfTarget(std::string_view target) {
    std::vector<std::string_view> parts;
    if (!target.starts_with('/')) {
        parts.push_back("word");
    }
    while (!target.empty()) {
        const std::size_t slash = target.find('/');
        const std::string_view part = target.substr(0, slash);
        target = slash == std::string_view::npos ? std::string_view() : target.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (parts.empty()) {
                return {};
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string name;
    for (const std::string_view part : parts) {
        name += name.empty() ? "" : "/";
        name += part;
    }
    return name;
}

class DocumentText {
public:
    DocumentText(const ZipArchive& zip, std::string_view bytes, const std::filesystem::path& path,
                 Numbering& numbering, const Styles& styles,
                 std::map<std::string, std::string, std::less<>> targets)
        : m_zip(zip), m_bytes(bytes), m_path(path), m_numbering(numbering), m_styles(styles),
          m_targets(std::move(targets)) {}

    std::string Take(const pugi::xml_node& body) {
        Walk(body);
        EndLine(false);
        return std::move(m_text);
    }

private:
    void Walk(const pugi::xml_node& node) {
        const XmlDepth deeper(m_depth, m_path);
        for (const pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const std::string_view name = LocalName(child);
            if (name.empty()) {
                continue;
            }
            switch (name.front()) {
            case 'p':
                if (name == "p") {
                    Paragraph(child);
                    continue;
                }
                if (name == "pPr" || name == "pict") {
                    if (name == "pict") {
                        Walk(child);
                    }
                    continue;
                }
                break;
            case 't':
                if (name == "t") {
                    AddText(child.child_value());
                    continue;
                }
                if (name == "tab") {
                    m_line += '\t';
                    continue;
                }
                if (name == "tbl") {
                    Table(child);
                    continue;
                }
                break;
            case 'b':
                if (name == "br") {
                    EndLine(true);
                    continue;
                }
                if (name == "blip") {
                    Picture(LocalAttribute(child, "embed").value());
                    continue;
                }
                break;
            case 'c':
                if (name == "cr") {
                    EndLine(true);
                    continue;
                }
                if (name == "commentReference") {
                    continue;
                }
                break;
            case 'd':
                if (name == "del" || name == "delText") {
                    continue; // a deleted revision is no longer the text
                }
                break;
            case 'i':
                if (name == "instrText" || name == "imagedata") {
                    if (name == "imagedata") {
                        Picture(LocalAttribute(child, "id").value());
                    }
                    continue; // a field's instruction is not its visible text
                }
                break;
            case 'n':
                if (name == "noBreakHyphen") {
                    m_line += '-';
                    continue;
                }
                break;
            case 'r':
                if (name == "rPr") {
                    continue;
                }
                if (name == "r" && IsOn(Child(Child(child, "rPr"), "vanish"))) {
                    continue; // hidden text: Word neither shows nor prints it
                }
                break;
            case 's':
                if (name == "softHyphen" || name == "sectPr" || name == "sym") {
                    continue;
                }
                break;
            case 'm':
                if (name == "moveFrom") {
                    continue;
                }
                break;
            case 'A':
                if (name == "AlternateContent") {
                    // The same content twice, for newer and older readers: the first will do.
                    if (const pugi::xml_node choice = Child(child, "Choice")) {
                        Walk(choice);
                    } else {
                        Walk(Child(child, "Fallback"));
                    }
                    continue;
                }
                break;
            case 'f':
            case 'e':
                if (name == "footnoteReference" || name == "endnoteReference") {
                    continue;
                }
                break;
            default:
                break;
            }
            Walk(child); // runs, hyperlinks, insertions, fields, content controls, text boxes
        }
    }

    void AddText(std::string_view text) {
        const std::size_t at = m_line.size();
        AppendClean(m_line, text, false);
        // A soft hyphen shows only where Word breaks the line.
        for (std::size_t pos = m_line.find("\xC2\xAD", at); pos != std::string::npos;
             pos = m_line.find("\xC2\xAD", pos)) {
            m_line.erase(pos, 2);
        }
    }

    void EndLine(bool always) {
        if (always || !m_line.empty()) {
            m_text += m_line;
            m_text += '\n';
            m_line.clear();
        }
    }

    void Paragraph(const pugi::xml_node& paragraph) {
        EndLine(false); // a text box's paragraph inside another one
        const pugi::xml_node properties = Child(paragraph, "pPr");
        std::string numId;
        int level = 0;
        if (const std::optional<Styles::ListOf> style =
                m_styles.ListOfStyle(Value(Child(properties, "pStyle")))) {
            numId = style->numId;
            level = style->level;
        }
        if (const pugi::xml_node numPr = Child(properties, "numPr")) {
            if (const pugi::xml_node id = Child(numPr, "numId")) {
                numId = Value(id);
            }
            level = IntValue(Child(numPr, "ilvl"), level);
        }
        if (!numId.empty() && numId != "0") {
            m_line += m_numbering.Next(numId, level);
        }
        Walk(paragraph);
        EndLine(true);
    }

    void Table(const pugi::xml_node& table) {
        EndLine(false);
        for (const pugi::xml_node row : table.children()) {
            if (LocalName(row) != "tr") {
                continue;
            }
            std::string line;
            bool first = true;
            for (const pugi::xml_node cell : row.children()) {
                if (LocalName(cell) != "tc") {
                    continue;
                }
                std::string text = CellText(cell);
                if (!first) {
                    line += '\t';
                }
                first = false;
                line += text;
            }
            m_text += line;
            m_text += '\n';
        }
    }

    // A cell's paragraphs on one line.
    std::string CellText(const pugi::xml_node& cell) {
        std::string outer = std::exchange(m_text, {});
        std::string outerLine = std::exchange(m_line, {});
        Walk(cell);
        EndLine(false);
        std::string text = std::exchange(m_text, std::move(outer));
        m_line = std::move(outerLine);
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        for (char& c : text) {
            if (c == '\n') {
                c = ' ';
            }
        }
        return text;
    }

    void Picture(std::string_view id) {
        const auto target = m_targets.find(id);
        if (target == m_targets.end()) {
            return;
        }
        auto kept = m_kept.find(target->second);
        if (kept == m_kept.end()) {
            kept = m_kept.emplace(target->second, KeepPicture(target->second)).first;
        }
        if (!kept->second.empty()) {
            m_line += "(pic: " + kept->second + ")";
        }
    }

    // The picture's file in the cache. One that cannot be kept there is named as the
    // document calls it, so that the screens say which picture is missing; one whose name
    // leads out of the document is left out.
    std::string KeepPicture(const std::string& target) {
        const std::string part = PartOfTarget(target);
        if (part.empty()) {
            return {};
        }
        const std::string missing = SafeFileName(part);
        const std::optional<std::uint64_t> size = m_zip.SizeOf(part);
        if (!size || m_pictureBytes + *size > kMaxPictureBytes) {
            return missing;
        }
        m_pictureBytes += *size;
        if (!m_cache) {
            m_cache.emplace(m_bytes);
        }
        // Pictures of different folders may share a name: each gets its own file.
        std::string name = missing;
        for (int n = 2; !m_names.insert(name).second; ++n) {
            name = std::to_string(n) + "-" + missing;
        }
        // A package opened before has its pictures kept already: they are not unpacked again.
        std::optional<std::filesystem::path> file = m_cache->Kept(name, *size);
        if (!file) {
            const std::optional<std::string> bytes = m_zip.Read(part);
            if (bytes) {
                file = m_cache->Keep(name, *bytes);
            }
        }
        // The markup names a picture on one line up to its closing parenthesis.
        if (!file || file->string().find_first_of(")\r\n") != std::string::npos) {
            return missing;
        }
        return file->string();
    }

    const ZipArchive& m_zip;
    std::string_view m_bytes;
    const std::filesystem::path& m_path;
    int m_depth = 0;
    Numbering& m_numbering;
    const Styles& m_styles;
    std::map<std::string, std::string, std::less<>> m_targets;
    std::map<std::string, std::string, std::less<>> m_kept;
    std::set<std::string> m_names;
    std::optional<PictureCache> m_cache;
    std::uint64_t m_pictureBytes = 0;
    std::string m_text;
    std::string m_line;
};

[[noreturn]] void Refuse(const std::filesystem::path& path, int message) {
    throw PackageReadError(path, FormatString(message, path.string()));
}

// A part of the document parsed; an empty document when the part is not there.
void ReadPart(const ZipArchive& zip, std::string_view name, std::string& buffer,
              pugi::xml_document& document, const std::filesystem::path& path) {
    document.reset();
    buffer.clear();
    if (std::optional<std::string> bytes = zip.Read(name)) {
        buffer = std::move(*bytes);
        ParseXml(document, buffer, path, name);
    }
}

} // namespace

bool WordDocumentReader::Recognises(std::string_view head) const {
    return head.starts_with(kZipLocal) || head.starts_with(kZipEmpty) ||
           head.starts_with(kCompoundFile);
}

std::string WordDocumentReader::ToText(std::span<char> writable,
                                       const std::filesystem::path& path) const {
    const std::string_view bytes(writable.data(), writable.size());
    if (bytes.starts_with(kCompoundFile)) {
        Refuse(path, bytes.find(kEncryptedStream) != std::string_view::npos
                         ? ids::kIdsDocumentEncrypted
                         : ids::kIdsWordOldFormat);
    }
    const ZipArchive zip(bytes, path);
    std::string documentBytes;
    pugi::xml_document document;
    if (!zip.Has(kDocumentPart)) {
        Refuse(path, ids::kIdsZipNoDocument);
    }
    ReadPart(zip, kDocumentPart, documentBytes, document, path);
    std::string partBytes;
    pugi::xml_document part;
    Numbering numbering;
    ReadPart(zip, "word/numbering.xml", partBytes, part, path);
    numbering.Read(part.document_element());
    Styles styles;
    ReadPart(zip, "word/styles.xml", partBytes, part, path);
    styles.Read(part.document_element());
    ReadPart(zip, "word/_rels/document.xml.rels", partBytes, part, path);
    DocumentText text(zip, bytes, path, numbering, styles,
                      ReadPictureTargets(part.document_element()));
    const pugi::xml_node body = Child(document.document_element(), "body");
    return text.Take(body);
}

} // namespace halvestine
