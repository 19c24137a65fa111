// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Plain text packages: lines sorted by their heading words, numbered paragraphs and tour
// headers into introduction, tours, questions and answers, found as the bytes arrive.
#include "core/formats/plain_text.h"

#include "core/formats/character_references.h"
#include "core/formats/four_s.h"
#include "core/formats/line_keys.h"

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

using namespace line_keys;

namespace {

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

bool PackageScanner::IsHeading(std::string_view line, bool answer) {
    m_text = line;
    const Kind kind = ClassifyPlain(0, static_cast<std::uint32_t>(line.size())).kind;
    return kind == (answer ? Kind::Answer : Kind::Question);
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
                line.indented = numberBegin > begin;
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
    m_listNumber = -1;
    const std::uint32_t blockBegin = m_state == State::TourBlock ? m_blockBegin : begin;
    CloseOpenPart();
    m_item = ItemIndex{};
    m_item.blockBegin = blockBegin;
    m_item.questionBegin = begin;
    m_item.tour = m_tour;
    m_state = State::Question;
}

void PackageScanner::StartAnswer(std::uint32_t begin) {
    m_listNumber = -1;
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
    m_numbering = Numbering::Undecided;
    m_headed = 0;
}

void PackageScanner::TakePlain(const Line& line, std::uint32_t begin, std::uint32_t end) {
    const TextRange whole{begin, TrimEnd(m_text, begin, end)};
    switch (line.kind) {
    case Kind::Numbered: {
        // A numbered paragraph that continues the count of questions starts one; a list
        // inside a question, after a line that announces it («Источники:») or going on from
        // an item before it in the same paragraph and form, stays text. So do all numbered
        // lines of a tour whose questions open with the question word, and the indented
        // ones after such a question (a source list of the database's text export). A count
        // begins below 1000: «2026.» opening a line is a year.
        const bool listItem =
            (m_lastNumber >= 0 && m_lastNumber + 1 == line.value && m_lastTab == line.tab) ||
            (m_listNumber >= 0 && m_listNumber + 1 == line.value && m_listTab == line.tab);
        const bool headed = m_numbering == Numbering::Headed || (m_headed > 0 && line.indented);
        if (m_state != State::Question && !headed &&
            (m_expected < 0 ? line.value < 1000 : line.value == m_expected) &&
            !m_lastAnnouncesList && !listItem) {
            StartQuestion(begin);
            m_item.number = line.number;
            m_expected = line.value + 1;
            if (m_numbering == Numbering::Undecided) {
                m_numbering = Numbering::Numbered;
            }
        } else {
            m_listNumber = line.value;
            m_listTab = line.tab;
        }
        return;
    }
    case Kind::Question:
        if (m_numbering == Numbering::Numbered && m_state == State::Question &&
            line.number.end == line.number.begin) {
            return; // «Вопрос:» inside a numbered question introduces its text
        }
        StartQuestion(begin);
        m_item.number = line.number;
        if (line.value >= 0) {
            m_expected = line.value + 1;
        } else {
            // «Разминочный вопрос» stands outside the count; «Вопрос.» counts by place.
            m_expected = line.warmUp ? -1 : static_cast<int>(m_index.items.size()) + 2;
        }
        // One heading may stand before numbered questions; two make the tour's form.
        if (++m_headed >= 2) {
            m_numbering = Numbering::Headed;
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
        if (line.kind == Kind::Blank) {
            m_listNumber = -1; // a list goes on within its paragraph
        }
        if (m_state == State::TourBlock && m_titleFollows && line.kind != Kind::Blank) {
            m_index.tours.back() = whole;
            m_titleFollows = false;
        }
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
                           char lineEnd, bool references)
    : m_text(text), m_scanEncoding(scanEncoding), m_format(format), m_lineEnd(lineEnd),
      m_references(references) {
}

bool IsDatabaseTextExport(std::string_view utf8Head) {
    const std::size_t first = utf8Head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos &&
           codecs::FoldWord(utf8Head.substr(first, 40)).starts_with(U"чемпионат:");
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
    if (m_references && HasCharacterReference(out)) {
        out = DecodeCharacterReferences(out);
    }
    // Malformed UTF-8 grows as it is decoded; what it grew by beyond need is given back.
    if (out.capacity() > out.size() + out.size() / 4 + DecodedCapacity(kDecodePiece)) {
        out.shrink_to_fit();
    }
    return out;
}

std::string PackageTexts::Head() const {
    return Decode(0, static_cast<std::uint32_t>(std::min<std::size_t>(m_text.size(), 256)));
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
