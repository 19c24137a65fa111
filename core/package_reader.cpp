// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/package_reader.h"

#include "core/text_codecs.h"
#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvestine {

namespace {

using codecs::FoldKey;
using codecs::IsLetterKey;

constexpr std::u32string_view kTourWord = U"тур";
constexpr std::u32string_view kOrdinals[] = {
    U"первый",       U"второй",      U"третий",      U"четвертый",     U"пятый",
    U"шестой",       U"седьмой",     U"восьмой",     U"девятый",       U"десятый",
    U"одиннадцатый", U"двенадцатый", U"тринадцатый", U"четырнадцатый", U"пятнадцатый",
};
constexpr char32_t kNumberSign = U'№';
constexpr char kCtrlZ = '\x1A';

// FoldKey, quick for the letters most lines begin with.
[[gnu::always_inline]] inline char32_t FoldFast(char32_t cp) {
    if (cp < 0x80 && cp != '\v' && cp != '\f') {
        return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    }
    if (cp >= 0x430 && cp <= 0x44F) {
        return cp;
    }
    if (cp >= 0x410 && cp <= 0x42F) {
        return cp + 0x20;
    }
    return FoldKey(cp);
}

[[gnu::always_inline]] inline bool IsSpaceKey(char32_t key) {
    return key == ' ' || key == '\t' || key == '\r';
}

bool IsSmallRussian(char32_t key) {
    return key >= 0x430 && key <= 0x44F;
}

// Whether the UTF-8 bytes begin with a two-byte letter of U+0400..U+047F.
bool IsCyrillicLead(const unsigned char* p, std::size_t length) {
    return length >= 2 && (p[0] == 0xD0 || p[0] == 0xD1) && (p[1] & 0xC0) == 0x80;
}

[[gnu::always_inline]] inline bool IsDigitKey(char32_t key) {
    return key >= '0' && key <= '9';
}

// The characters of one line as folded keys, read from the package's own bytes.
class Keys {
public:
    // `keys` holds the folded key of each byte of a code page; null for UTF-8.
    Keys(const char* begin, const char* end, const std::array<char32_t, 256>* keys)
        : m_p(reinterpret_cast<const unsigned char*>(begin)),
          m_end(reinterpret_cast<const unsigned char*>(end)), m_table(keys) {}

    [[gnu::always_inline]] bool AtEnd() const { return m_p == m_end; }

    // The next key; 0 at the end of the line.
    [[gnu::always_inline]] char32_t Peek() const {
        if (AtEnd()) {
            return 0;
        }
        if (m_table != nullptr) {
            return (*m_table)[*m_p];
        }
        return PeekUtf8();
    }

    [[gnu::always_inline]] void Next() {
        if (m_table != nullptr || *m_p < 0x80) {
            ++m_p;
        } else if (IsTwoByteForm()) {
            m_p += 2;
        } else {
            codecs::NextUtf8(m_p, m_end);
        }
    }

    const char* Here() const { return reinterpret_cast<const char*>(m_p); }

    [[gnu::always_inline]] void SkipSpaces() {
        while (IsSpaceKey(Peek())) {
            Next();
        }
    }

    // Moves past the word when the line goes on with it.
    [[gnu::always_inline]] bool Take(std::u32string_view word) {
        const unsigned char* start = m_p;
        for (const char32_t c : word) {
            // A word may hold a key of 0 (a NUL in the settings), which Peek also gives at
            // the end of the line.
            if (AtEnd() || Peek() != c) {
                m_p = start;
                return false;
            }
            Next();
        }
        return !word.empty();
    }

    // Moves past a whole word of the list.
    template <typename Words> bool TakeAnyWord(const Words& words) {
        const char32_t first = Peek();
        const unsigned char* start = m_p;
        for (const std::u32string_view word : words) {
            if (!word.empty() && word[0] == first && Take(word)) {
                if (!IsLetterKey(Peek())) {
                    return true;
                }
                m_p = start;
            }
        }
        return false;
    }

    // Moves past a run of digits (at most six count) and gives their value.
    [[gnu::always_inline]] bool TakeDigits(int& value) {
        if (!IsDigitKey(Peek())) {
            return false;
        }
        value = 0;
        int digits = 0;
        while (IsDigitKey(Peek())) {
            if (digits++ < 6) {
                value = value * 10 + static_cast<int>(Peek() - '0');
            }
            Next();
        }
        return true;
    }

private:
    [[gnu::always_inline]] char32_t PeekUtf8() const {
        if (*m_p < 0x80) {
            return FoldFast(*m_p);
        }
        if (IsTwoByteForm()) { // Cyrillic, mostly
            return FoldFast(static_cast<char32_t>(((m_p[0] & 0x1F) << 6) | (m_p[1] & 0x3F)));
        }
        const unsigned char* p = m_p;
        return FoldKey(codecs::NextUtf8(p, m_end));
    }

    [[gnu::always_inline]] bool IsTwoByteForm() const {
        return (m_p[0] & 0xE0) == 0xC0 && m_p[0] >= 0xC2 && m_end - m_p >= 2 &&
               (m_p[1] & 0xC0) == 0x80;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    const std::array<char32_t, 256>* m_table;
};

// Whether a tour header's title ends here: at the end of the line or at punctuation
// («Тур 2. Редактор — …»), not where a sentence goes on («Второй тур пройдёт…»).
bool EndsTitle(Keys k) {
    if (IsLetterKey(k.Peek()) || IsDigitKey(k.Peek())) {
        return false;
    }
    k.SkipSpaces();
    const char32_t next = k.Peek();
    return k.AtEnd() || next == '.' || next == ':' || next == '-' || next == '(' || next == ',';
}

// A single letter standing for a number («Вопрос Б.», «Ответ Б»): it must end the line or
// be followed by punctuation.
bool TakeLetterLabel(Keys& k) {
    Keys l = k;
    if (!IsLetterKey(l.Peek())) {
        return false;
    }
    l.Next();
    l.SkipSpaces();
    const char32_t after = l.Peek();
    if (l.AtEnd() || after == '.' || after == ':' || after == ')' || after == '-') {
        k.Next();
        return true;
    }
    return false;
}

bool TakeOrdinal(Keys& k) {
    return k.TakeAnyWord(kOrdinals);
}

// Where the text of a line ends once its trailing spaces are left out.
std::uint32_t TrimEnd(std::string_view text, std::uint32_t begin, std::uint32_t end) {
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return end;
}

// Splits UTF-8 text with CR LF between lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A 4s line cut into its mark ("?", "!=", "##", "#EDITOR", "№№", ...) and its text; the
// mark is empty for a line that goes on with the text before it.
struct FourSLine {
    std::string_view mark;
    std::string_view content;
};

FourSLine SplitFourS(std::string_view line) {
    static constexpr std::string_view kNumber = "№";
    std::size_t length = 0;
    if (line.starts_with("!=")) {
        length = 2;
    } else if (!line.empty() &&
               std::string_view("?!=/^@").find(line[0]) != std::string_view::npos) {
        length = 1;
    } else if (line.starts_with('#')) {
        length = line.find_first_not_of('#');
        length = length == std::string_view::npos ? line.size() : length;
        while (length < line.size() && ((line[length] >= 'A' && line[length] <= 'Z'))) {
            ++length;
        }
    } else if (line.starts_with(kNumber)) {
        length =
            line.substr(kNumber.size()).starts_with(kNumber) ? 2 * kNumber.size() : kNumber.size();
    }
    if (length == 0 || (length < line.size() && line[length] != ' ' && line[length] != '\t')) {
        return {{}, line};
    }
    return {line.substr(0, length), TrimSpaces(line.substr(length))};
}

// Joins lines with CR LF, leaving out blank lines at both ends.
std::string JoinTrimmed(const std::vector<std::string>& lines) {
    std::size_t first = 0;
    std::size_t last = lines.size();
    while (first < last && IsBlank(lines[first])) {
        ++first;
    }
    while (last > first && IsBlank(lines[last - 1])) {
        --last;
    }
    std::string out;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            out += "\r\n";
        }
        out += lines[i];
    }
    return out;
}

// The label a 4s answer mark stands for.
int FourSLabel(std::string_view mark) {
    if (mark == "!") {
        return ids::kIdsFourSAnswer;
    }
    if (mark == "=") {
        return ids::kIdsFourSAccepted;
    }
    if (mark == "!=") {
        return ids::kIdsFourSNotAccepted;
    }
    if (mark == "/") {
        return ids::kIdsFourSComment;
    }
    if (mark == "^") {
        return ids::kIdsFourSSource;
    }
    if (mark == "@") {
        return ids::kIdsFourSAuthor;
    }
    return 0; // a header mark («##», «#EDITOR», «№»): no field of the question
}

// The fields of 4s lines with their marks turned into labels. List items («- …») of the
// question and the answer, the parts of duplets and blitz questions, are numbered.
std::string RenderFourSFields(std::string_view utf8, bool question) {
    std::vector<std::string> out;
    bool numbering = question;
    int item = 0;
    for (const std::string_view line : SplitLines(utf8)) {
        const FourSLine split = SplitFourS(line);
        if (!split.mark.empty()) {
            numbering = question || split.mark == "!";
            item = 0;
            const int label = FourSLabel(split.mark);
            if (split.mark == "?") {
                out.emplace_back(split.content);
            } else if (label == 0) {
                // Header lines that no question follows end up after the last answer.
                out.emplace_back(split.mark.starts_with('#') ? split.content : line);
            } else {
                std::string labelled(LoadString(label));
                if (!split.content.empty()) {
                    labelled += ' ';
                    labelled += split.content;
                }
                out.push_back(std::move(labelled));
            }
        } else if (numbering && (line.starts_with("- ") || line == "-")) {
            out.push_back(std::to_string(++item) + ". " + std::string(TrimSpaces(line.substr(1))));
        } else {
            out.emplace_back(line);
        }
    }
    return JoinTrimmed(out);
}

// 4s header lines without their marks; the number lines are shown in the heading.
std::string RenderFourSBlock(std::string_view utf8) {
    std::vector<std::string> out;
    for (const std::string_view line : SplitLines(utf8)) {
        const FourSLine split = SplitFourS(line);
        if (split.mark.starts_with("№")) {
            continue;
        }
        out.emplace_back(split.mark.starts_with('#') ? split.content : line);
    }
    return JoinTrimmed(out);
}

// Bit i set where byte i of the `width` (at most 64) bytes is a control character: every
// line end, NUL and Ctrl+Z among them, and tabs and the like, which the caller passes over.
std::uint64_t ControlMask(const char* bytes, std::uint32_t width) {
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    if (width == 64) {
        const __m128i highestControl = _mm_set1_epi8(0x1F);
        for (int part = 0; part < 4; ++part) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(b, highestControl), highestControl);
            mask |=
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(control)))
                << (16 * part);
        }
        return mask;
    }
#endif
    for (std::uint32_t i = 0; i < width; ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x20) {
            mask |= std::uint64_t{1} << i;
        }
    }
    return mask;
}

} // namespace

char DetectLineEnd(std::string_view sample) {
    return sample.find('\n') == std::string_view::npos &&
                   sample.find('\r') != std::string_view::npos
               ? '\r'
               : '\n';
}

PackageFormat DetectFormat(std::string_view sample, TextEncoding scanEncoding,
                           const HeadingWords& words, char lineEnd) {
    PackageScanner plain(scanEncoding, PackageFormat::PlainText, words, lineEnd);
    plain.Feed(sample, true);
    PackageScanner fourS(scanEncoding, PackageFormat::FourS, words, lineEnd);
    fourS.Feed(sample, true);
    return fourS.Finish().items.size() > plain.Finish().items.size() ? PackageFormat::FourS
                                                                     : PackageFormat::PlainText;
}

QualifierKeys FoldedQualifiers() {
    QualifierKeys keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = codecs::FoldWord(kQuestionQualifiers[i]);
    }
    return keys;
}

PackageScanner::PackageScanner(TextEncoding scanEncoding, PackageFormat format, HeadingWords words,
                               char lineEnd)
    : m_scanEncoding(scanEncoding), m_format(format), m_words(std::move(words)),
      m_lineEnd(lineEnd) {
    // The keys a heading may begin with, so that most lines are passed over at their
    // first byte.
    std::u32string firstKeys;
    if (format == PackageFormat::PlainText) {
        std::vector<std::u32string_view> headingWords = {m_words.question, m_words.answer,
                                                         kTourWord};
        headingWords.insert(headingWords.end(), m_words.qualifiers.begin(),
                            m_words.qualifiers.end());
        headingWords.insert(headingWords.end(), std::begin(kOrdinals), std::end(kOrdinals));
        for (const std::u32string_view word : headingWords) {
            if (word.empty()) {
                continue;
            }
            firstKeys += word[0];
            // Most Russian lines begin with a letter that some heading word begins with too;
            // the second letter tells them apart.
            if (IsSmallRussian(word[0])) {
                if (word.size() >= 2 && IsSmallRussian(word[1])) {
                    m_secondKeys[word[0] - 0x430] |= std::uint32_t{1} << (word[1] - 0x430);
                } else {
                    m_anySecondKey |= std::uint32_t{1} << (word[0] - 0x430);
                }
            }
        }
        firstKeys += U"0123456789";
        m_checkSecondKey = true;
    } else {
        firstKeys = U"?!=/^@#";
        firstKeys += kNumberSign;
    }
    const bool utf8 = scanEncoding == TextEncoding::Utf8;
    for (std::size_t b = 0; b < 256; ++b) {
        if (utf8 && b >= 0x80) {
            m_mayBeHeading[b] = true; // decided by the character the byte begins
            continue;
        }
        const char32_t key =
            FoldKey(utf8 ? static_cast<char32_t>(b) : codecs::CodePoints(scanEncoding)[b]);
        m_keys[b] = key;
        m_mayBeHeading[b] = IsSpaceKey(key) || firstKeys.find(key) != std::u32string::npos;
    }
    for (const char32_t key : firstKeys) {
        if (key < 128) {
            m_asciiFirst[key / 64] |= std::uint64_t{1} << (key % 64);
        } else if (key >= 0x430 && key < 0x450) {
            m_cyrillicFirst |= std::uint32_t{1} << (key - 0x430);
        }
    }
    m_firstKeys = std::move(firstKeys);
}

bool PackageScanner::MayBeHeading(const char* begin, const char* end) const {
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto length = static_cast<std::size_t>(end - begin);
    if (!m_mayBeHeading[p[0]]) {
        return false;
    }
    // The first two letters, where the line begins with a Russian letter. In UTF-8 such a
    // letter is two bytes.
    char32_t first = 0;
    char32_t second = 0;
    if (m_scanEncoding != TextEncoding::Utf8) {
        first = m_keys[p[0]];
        second = length >= 2 ? m_keys[p[1]] : 0;
    } else if (IsCyrillicLead(p, length)) {
        first = FoldFast(static_cast<char32_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
        if (IsCyrillicLead(p + 2, length - 2)) {
            second = FoldFast(static_cast<char32_t>(((p[2] & 0x1F) << 6) | (p[3] & 0x3F)));
        }
        if (!MayBegin(first)) {
            return false;
        }
    } else {
        return true;
    }
    if (!m_checkSecondKey || !IsSmallRussian(first) ||
        ((m_anySecondKey >> (first - 0x430)) & 1) != 0) {
        return true;
    }
    return IsSmallRussian(second) && ((m_secondKeys[first - 0x430] >> (second - 0x430)) & 1) != 0;
}

bool PackageScanner::MayBegin(char32_t key) const {
    if (key < 128) {
        return (m_asciiFirst[key / 64] >> (key % 64)) & 1;
    }
    if (key >= 0x430 && key < 0x450) {
        return (m_cyrillicFirst >> (key - 0x430)) & 1;
    }
    return m_firstKeys.find(key) != std::u32string::npos;
}

std::uint32_t PackageScanner::Feed(std::string_view text, bool atEnd) {
    m_text = text;
    const char* base = text.data();
    auto size = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), m_cut));
    std::uint32_t pos = m_scan;
    // Line ends, NULs and Ctrl+Z are found together, 64 bytes at a time.
    while (pos < size && m_cut == kNoCut) {
        const std::uint32_t width = std::min<std::uint32_t>(64, size - pos);
        if (width < 64 && !atEnd) {
            break; // the next call gets the whole 64 bytes
        }
        std::uint64_t stops = ControlMask(base + pos, width);
        while (stops != 0) {
            const std::uint32_t stop = pos + static_cast<std::uint32_t>(std::countr_zero(stops));
            stops &= stops - 1;
            const char c = base[stop];
            if (c == m_lineEnd) {
                TakeLine(m_next, stop);
                m_next = stop + 1;
            } else if (c == '\0') {
                m_sawNul = true;
            } else if (c == kCtrlZ) {
                m_cut = stop;
                size = stop;
                break;
            }
        }
        pos += width;
    }
    m_scan = std::min(pos, size);
    // The last line needs no line end; a line end after it adds no empty line.
    if ((atEnd || m_cut != kNoCut) && m_next < size) {
        TakeLine(m_next, size);
        m_next = size;
    }
    return size;
}

void PackageScanner::TakeLine(std::uint32_t begin, std::uint32_t stop) {
    const char* base = m_text.data();
    std::uint32_t end = stop;
    if (m_lineEnd == '\n' && end > begin && base[end - 1] == '\r' &&
        (stop < m_text.size() && base[stop] == '\n')) {
        --end;
    }
    Line line;
    if (begin == end) {
        line.kind = Kind::Blank;
    } else if (MayBeHeading(base + begin, base + end)) {
        line = m_format == PackageFormat::PlainText ? ClassifyPlain(begin, end)
                                                    : ClassifyFourS(begin, end);
    }
    if (m_format == PackageFormat::PlainText) {
        TakePlain(line, begin, end);
    } else {
        TakeFourS(line, begin, end);
    }
    const std::uint32_t trimmed = TrimEnd(m_text, begin, end);
    m_lastAnnouncesList = trimmed > begin && base[trimmed - 1] == ':';
    m_lastNumber = line.kind == Kind::Numbered ? line.value : -1;
    m_lastTab = line.tab;
    m_lastEnd = end;
    ++m_lines;
}

bool PackageScanner::IsHeading(std::string_view line) {
    m_text = line;
    const Kind kind = ClassifyPlain(0, static_cast<std::uint32_t>(line.size())).kind;
    return kind == Kind::Question || kind == Kind::Answer;
}

PackageScanner::Line PackageScanner::ClassifyPlain(std::uint32_t begin, std::uint32_t end) const {
    const char* base = m_text.data();
    const auto offset = [base](const Keys& k) {
        return static_cast<std::uint32_t>(k.Here() - base);
    };
    Line line;
    Keys k(base + begin, base + end, m_scanEncoding == TextEncoding::Utf8 ? nullptr : &m_keys);
    k.SkipSpaces();
    if (k.AtEnd()) {
        line.kind = Kind::Blank;
        return line;
    }
    const char32_t first = k.Peek();
    if (!MayBegin(first)) {
        return line;
    }
    if (IsDigitKey(first)) {
        Keys d = k;
        const std::uint32_t numberBegin = offset(d);
        int value = 0;
        d.TakeDigits(value);
        const TextRange number{numberBegin, offset(d)};
        // «2 тур», «2-й тур»
        Keys t = d;
        if (t.Peek() == '-') {
            t.Next();
            while (IsLetterKey(t.Peek())) {
                t.Next();
            }
        }
        t.SkipSpaces();
        if (t.Take(kTourWord) && EndsTitle(t)) {
            line.kind = Kind::Tour;
            return line;
        }
        // «9.», «10. Текст», «1.⇥Текст», «3)»
        if ((d.Peek() == '.' || d.Peek() == ')') && number.end - number.begin <= 4) {
            d.Next();
            if (d.AtEnd() || IsSpaceKey(d.Peek())) {
                line.kind = Kind::Numbered;
                line.number = number;
                line.value = value;
                line.tab = d.Peek() == '\t';
            }
        }
        return line;
    }
    {
        // «Вопрос», «Разминочный вопрос», «Вопрос № 5 (дуплет).», «Вопрос 12 Текст»
        Keys q = k;
        Keys w = k;
        const QualifierKeys& qualifiers = m_words.qualifiers;
        if (std::any_of(qualifiers.begin(), qualifiers.end(),
                        [first](const std::u32string& word) { return word[0] == first; }) &&
            w.TakeAnyWord(qualifiers) && IsSpaceKey(w.Peek())) {
            w.SkipSpaces();
            q = w;
            line.warmUp = true;
        }
        if (q.Peek() == m_words.question[0] && q.Take(m_words.question) && !IsLetterKey(q.Peek())) {
            q.SkipSpaces();
            Keys n = q;
            if (n.Peek() == kNumberSign || n.Peek() == 'n') {
                n.Next();
                n.SkipSpaces();
                if (IsDigitKey(n.Peek())) {
                    q = n;
                }
            }
            const std::uint32_t numberBegin = offset(q);
            int value = -1;
            const bool numbered = q.TakeDigits(value) || TakeLetterLabel(q);
            const TextRange number{numberBegin, offset(q)};
            q.SkipSpaces();
            if (q.Peek() == '(') {
                while (!q.AtEnd() && q.Peek() != ')') {
                    q.Next();
                }
                if (!q.AtEnd()) {
                    q.Next();
                }
                q.SkipSpaces();
            }
            const char32_t after = q.Peek();
            if (q.AtEnd() || after == '.' || after == ':' || after == '-' || numbered) {
                line.kind = Kind::Question;
                if (numbered) {
                    line.number = number;
                    line.value = value;
                }
                return line;
            }
        }
        line.warmUp = false;
    }
    {
        // «Ответ», «Ответы:», «Ответ 2.», «Ответ —», and misspellings such as «Ответов:»
        Keys a = k;
        if (first == m_words.answer[0] && a.Take(m_words.answer)) {
            if (a.Peek() == U'ы') {
                a.Next();
            }
            if (IsLetterKey(a.Peek())) {
                while (IsLetterKey(a.Peek())) {
                    a.Next();
                }
                if (a.Peek() == ':') {
                    line.kind = Kind::Answer;
                    return line;
                }
            } else {
                int value = 0;
                a.SkipSpaces();
                if (!a.TakeDigits(value)) {
                    TakeLetterLabel(a);
                }
                a.SkipSpaces();
                const char32_t after = a.Peek();
                if (a.AtEnd() || after == '.' || after == ':' || after == '-') {
                    line.kind = Kind::Answer;
                    return line;
                }
            }
        }
    }
    {
        // «Тур», «Тур:», «Тур 2», «Тур: 2», «Тур второй»
        Keys t = k;
        if (first == kTourWord[0] && t.Take(kTourWord) && !IsLetterKey(t.Peek())) {
            t.SkipSpaces();
            if (t.Peek() == ':' || t.Peek() == '.' || t.Peek() == kNumberSign) {
                t.Next();
                t.SkipSpaces();
            }
            int value = 0;
            if (t.AtEnd()) {
                line.kind = Kind::BareTour;
            } else if ((t.TakeDigits(value) || TakeOrdinal(t)) && EndsTitle(t)) {
                line.kind = Kind::Tour;
            }
            return line;
        }
        // «Второй тур»
        Keys o = k;
        if (TakeOrdinal(o)) {
            o.SkipSpaces();
            if (o.Take(kTourWord) && EndsTitle(o)) {
                line.kind = Kind::Tour;
            }
        }
    }
    return line;
}

PackageScanner::Line PackageScanner::ClassifyFourS(std::uint32_t begin, std::uint32_t end) const {
    const char* base = m_text.data();
    Line line;
    Keys k(base + begin, base + end, m_scanEncoding == TextEncoding::Utf8 ? nullptr : &m_keys);
    Keys blank = k;
    blank.SkipSpaces();
    if (blank.AtEnd()) {
        line.kind = Kind::Blank;
        return line;
    }
    const char32_t mark = k.Peek();
    k.Next();
    switch (mark) {
    case '?':
        line.kind = Kind::Question;
        break;
    case '!':
        line.kind = Kind::Answer;
        if (k.Peek() == '=') {
            line.kind = Kind::AnswerPart;
            k.Next();
        }
        break;
    case '=':
    case '/':
    case '^':
    case '@':
        line.kind = Kind::AnswerPart;
        break;
    case '#':
        line.kind = Kind::Header;
        line.value = 1;
        while (k.Peek() == '#') {
            ++line.value;
            k.Next();
        }
        while (k.Peek() >= 'a' && k.Peek() <= 'z') { // ###LJ, #DATE, #EDITOR
            k.Next();
        }
        break;
    case kNumberSign:
        line.kind = Kind::QuestionNumber;
        if (k.Peek() == kNumberSign) {
            line.kind = Kind::CounterNumber;
            k.Next();
        }
        break;
    default:
        return line;
    }
    if (!k.AtEnd() && !IsSpaceKey(k.Peek())) {
        line.kind = Kind::Text;
        return line;
    }
    k.SkipSpaces();
    line.content = {static_cast<std::uint32_t>(k.Here() - base), TrimEnd(m_text, begin, end)};
    if (line.kind == Kind::CounterNumber && !k.TakeDigits(line.value)) {
        line.value = -1;
    }
    return line;
}

void PackageScanner::CloseOpenPart() {
    switch (m_state) {
    case State::Introduction:
        m_index.introduction = {0, m_lastEnd};
        m_index.hasIntroduction = m_lines > 0;
        break;
    case State::Question:
        m_item.questionEnd = m_lastEnd;
        m_item.answerBegin = m_lastEnd;
        m_item.answerEnd = m_lastEnd;
        m_index.items.push_back(m_item);
        break;
    case State::Answer:
        m_item.answerEnd = m_lastEnd;
        m_index.items.push_back(m_item);
        break;
    case State::TourBlock:
        break;
    }
}

void PackageScanner::StartQuestion(std::uint32_t begin) {
    const std::uint32_t blockBegin = m_state == State::TourBlock ? m_blockBegin : begin;
    CloseOpenPart();
    m_item = ItemIndex{};
    m_item.blockBegin = blockBegin;
    m_item.questionBegin = begin;
    m_item.tour = m_tour;
    m_state = State::Question;
}

void PackageScanner::StartAnswer(std::uint32_t begin) {
    if (m_state == State::Question) {
        m_item.questionEnd = m_lastEnd;
    } else if (m_state != State::Answer) {
        // An answer with no question before it: an item of its own, below the tour block
        // if there is one.
        const bool inBlock = m_state == State::TourBlock;
        const std::uint32_t blockBegin = inBlock ? m_blockBegin : begin;
        CloseOpenPart();
        m_item = ItemIndex{};
        m_item.blockBegin = blockBegin;
        m_item.questionBegin = inBlock ? m_lastEnd : begin;
        m_item.questionEnd = m_item.questionBegin;
        m_item.tour = m_tour;
    } else {
        return; // a second answer heading adds to the answer
    }
    m_item.answerBegin = begin;
    m_state = State::Answer;
}

void PackageScanner::StartBlock(std::uint32_t begin) {
    if (m_state != State::TourBlock) {
        CloseOpenPart();
        m_blockBegin = begin;
        m_state = State::TourBlock;
    }
}

void PackageScanner::StartTour(TextRange title, bool titleFollows) {
    m_index.tours.push_back(title);
    m_tour = static_cast<std::int32_t>(m_index.tours.size() - 1);
    m_titleFollows = titleFollows;
    m_expected = -1;
}

void PackageScanner::TakePlain(const Line& line, std::uint32_t begin, std::uint32_t end) {
    const TextRange whole{begin, TrimEnd(m_text, begin, end)};
    switch (line.kind) {
    case Kind::Numbered:
        // A numbered paragraph that continues the count of questions starts one; a list
        // inside a question, after a line that announces it («Источники:») or going on from
        // the item before it in the same form, stays text. A count begins below 1000: «2026.»
        // opening a line is a year.
        if (m_state != State::Question &&
            (m_expected < 0 ? line.value < 1000 : line.value == m_expected) &&
            !m_lastAnnouncesList &&
            !(m_lastNumber >= 0 && m_lastNumber + 1 == line.value && m_lastTab == line.tab)) {
            StartQuestion(begin);
            m_item.number = line.number;
            m_expected = line.value + 1;
        }
        return;
    case Kind::Question:
        StartQuestion(begin);
        m_item.number = line.number;
        if (line.value >= 0) {
            m_expected = line.value + 1;
        } else {
            // «Разминочный вопрос» stands outside the count; «Вопрос.» counts by place.
            m_expected = line.warmUp ? -1 : static_cast<int>(m_index.items.size()) + 2;
        }
        return;
    case Kind::Answer:
        StartAnswer(begin);
        return;
    case Kind::Tour:
    case Kind::BareTour:
        if (m_state == State::Question) {
            return; // a tour begins after an answer; inside a question it is text
        }
        if (m_state == State::TourBlock) {
            if (m_titleFollows && line.kind == Kind::Tour) {
                m_index.tours.back() = whole;
                m_titleFollows = false;
            }
            return;
        }
        StartBlock(begin);
        StartTour(whole, line.kind == Kind::BareTour);
        return;
    default:
        if (m_state == State::TourBlock && m_titleFollows && line.kind != Kind::Blank) {
            m_index.tours.back() = whole;
            m_titleFollows = false;
        }
        return;
    }
}

void PackageScanner::TakeFourS(const Line& line, std::uint32_t begin, std::uint32_t /*end*/) {
    switch (line.kind) {
    case Kind::Question: {
        const TextRange number = m_pendingNumber;
        StartQuestion(begin);
        m_pendingNumber = {};
        if (number.end > number.begin) {
            m_item.number = number; // «№ 0» names one question and leaves the count alone
        } else {
            m_item.counted = ++m_counter;
        }
        return;
    }
    case Kind::Answer:
        StartAnswer(begin);
        return;
    case Kind::AnswerPart:
        if (m_state == State::Question) {
            StartAnswer(begin);
        }
        return;
    case Kind::Header:
        if (line.value == 2) { // «## Тур 2»
            StartBlock(begin);
            StartTour(line.content, false);
        } else if (m_state == State::Question || m_state == State::Answer) {
            StartBlock(begin);
        }
        return;
    case Kind::QuestionNumber:
    case Kind::CounterNumber:
        StartBlock(begin);
        if (line.kind == Kind::QuestionNumber) {
            m_pendingNumber = line.content;
        } else if (line.value > 0) {
            m_counter = line.value - 1;
        }
        return;
    default:
        return;
    }
}

PackageIndex PackageScanner::Finish() {
    if (m_state == State::TourBlock) {
        // A tour block that no question follows stays where it stands: below the last
        // answer, or in the introduction.
        if (m_index.items.empty()) {
            m_state = State::Introduction;
        } else {
            ItemIndex& last = m_index.items.back();
            if (last.answerBegin == last.answerEnd) {
                last.answerBegin = m_blockBegin;
            }
            last.answerEnd = m_lastEnd;
        }
    }
    CloseOpenPart();
    m_state = State::TourBlock; // nothing is open any more
    if (m_index.items.capacity() > m_index.items.size() + m_index.items.size() / 4 + 64) {
        m_index.items.shrink_to_fit();
    }
    return std::move(m_index);
}

PackageTexts::PackageTexts(std::string_view text, TextEncoding scanEncoding, PackageFormat format,
                           char lineEnd)
    : m_text(text), m_scanEncoding(scanEncoding), m_format(format), m_lineEnd(lineEnd) {
}

namespace {

// A line is decoded a piece at a time, into room reserved for the whole text: the decoders
// ask for three times the bytes given, which for a line of megabytes would be taken, and
// kept, on top of the text itself.
constexpr std::size_t kDecodePiece = 16 * 1024;

// Where a UTF-8 line may be cut near `at` (at most `at`) without cutting a character in
// two: before a byte that no sequence can go on through.
std::size_t Utf8Cut(std::string_view line, std::size_t at) {
    for (std::size_t back = 0; back < 4 && back < at; ++back) {
        if ((static_cast<unsigned char>(line[at - back]) & 0xC0u) != 0x80u) {
            return at - back;
        }
    }
    return at; // four continuation bytes: the one at `at` stands alone anyway
}

// The UTF-8 bytes of a line of a single-byte encoding.
std::size_t SingleByteDecodedSize(std::string_view line, const codecs::ByteTable& codePoints) {
    std::size_t size = 0;
    for (const char c : line) {
        const char32_t cp = codePoints[static_cast<unsigned char>(c)];
        size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
    return size;
}

} // namespace

std::string PackageTexts::Decode(std::uint32_t begin, std::uint32_t end) const {
    const std::string_view bytes = m_text.substr(begin, end - begin);
    const bool utf8 = m_scanEncoding == TextEncoding::Utf8;
    // Calls `take` with each line without its line break, and whether a break follows.
    const auto eachLine = [&](auto take) {
        std::string_view rest = bytes;
        while (true) {
            const std::size_t stop = rest.find(m_lineEnd);
            std::string_view line = rest.substr(0, stop);
            if (stop != std::string_view::npos && m_lineEnd == '\n' && line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            take(line, stop != std::string_view::npos);
            if (stop == std::string_view::npos) {
                return;
            }
            rest.remove_prefix(stop + 1);
        }
    };
    // Well-formed UTF-8 keeps its size; a single-byte text is counted.
    std::size_t size = 0;
    const codecs::ByteTable& codePoints = codecs::CodePoints(m_scanEncoding);
    eachLine([&](std::string_view line, bool broken) {
        size += (utf8 ? line.size() : SingleByteDecodedSize(line, codePoints)) + (broken ? 2 : 0);
    });
    std::string out;
    out.reserve(size + DecodedCapacity(kDecodePiece));
    eachLine([&](std::string_view line, bool broken) {
        while (!line.empty()) {
            const std::size_t take = line.size() <= kDecodePiece ? line.size()
                                     : utf8                      ? Utf8Cut(line, kDecodePiece)
                                                                 : kDecodePiece;
            const std::string_view piece = line.substr(0, take);
            const std::size_t at = out.size();
            out.resize(at + (utf8 ? codecs::CheckedUtf8Capacity(piece.size())
                                  : DecodedCapacity(piece.size())));
            char* written =
                utf8 ? codecs::DecodeUtf8Into(out.data() + at, piece)
                     : codecs::DecodeSingleByteInto(out.data() + at, piece, m_scanEncoding);
            out.resize(static_cast<std::size_t>(written - out.data()));
            line.remove_prefix(take);
        }
        if (broken) {
            out += "\r\n";
        }
    });
    // Malformed UTF-8 grows as it is decoded; what it grew by beyond need is given back.
    if (out.capacity() > out.size() + out.size() / 4 + DecodedCapacity(kDecodePiece)) {
        out.shrink_to_fit();
    }
    return out;
}

std::string PackageTexts::Introduction(const PackageIndex& index) const {
    if (!index.hasIntroduction) {
        return {};
    }
    const std::string text = Decode(index.introduction.begin, index.introduction.end);
    return "\r\n" + (m_format == PackageFormat::FourS ? RenderFourSBlock(text) : text);
}

std::string PackageTexts::WholeQuestion(const ItemIndex& item) const {
    if (m_format == PackageFormat::PlainText) {
        return Decode(item.blockBegin, item.questionEnd);
    }
    const std::string block = RenderFourSBlock(Decode(item.blockBegin, item.questionBegin));
    const std::string body = QuestionBody(item);
    return block.empty() ? body : block + "\r\n\r\n" + body;
}

std::string PackageTexts::QuestionBody(const ItemIndex& item) const {
    const std::string text = Decode(item.questionBegin, item.questionEnd);
    if (m_format == PackageFormat::PlainText) {
        return text;
    }
    if (item.questionBegin == item.questionEnd) {
        return {};
    }
    return FormatString(ids::kIdsFourSQuestion, Number(item)) + "\r\n" +
           RenderFourSFields(text, true);
}

std::string PackageTexts::Answer(const ItemIndex& item) const {
    const std::string text = Decode(item.answerBegin, item.answerEnd);
    return m_format == PackageFormat::PlainText ? text : RenderFourSFields(text, false);
}

std::string PackageTexts::Number(const ItemIndex& item) const {
    if (item.number.end > item.number.begin) {
        return Decode(item.number.begin, item.number.end);
    }
    return item.counted >= 0 ? std::to_string(item.counted) : std::string();
}

std::string PackageTexts::Tour(const PackageIndex& index, const ItemIndex& item) const {
    if (item.tour < 0) {
        return {};
    }
    const TextRange title = index.tours[static_cast<std::size_t>(item.tour)];
    return std::string(TrimSpaces(Decode(title.begin, title.end)));
}

} // namespace halvestine
