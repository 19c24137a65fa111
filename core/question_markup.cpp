// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_markup.h"

#include "core/formats/picture_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace halvestine {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The words that address a note to the reader, small letters. A note opens with an
// addressee, or with up to two qualifiers and then an addressee («Примечание для
// ведущего»). The nominative forms are common words too, so they count only with a colon.
constexpr std::string_view kNoteAddressees[] = {"ведущему", "ведущего", "ведущим", "ведущих",
                                                "чтецу",    "чтеца",    "чтецам"};
constexpr std::string_view kNoteAddresseesBeforeColon[] = {"ведущий", "чтец"};
constexpr std::string_view kNoteQualifiers[] = {"комментарий", "примечание", "указание",
                                                "замечание",   "пояснение",  "инструкция",
                                                "информация",  "для",        "только"};
constexpr int kMostNoteQualifiers = 2;

constexpr std::string_view kHandoutLabels[] = {"раздаточный материал", "раздаточные материалы",
                                               "раздатка"};
constexpr std::string_view kHandoutOpen = "<раздатка>";
constexpr std::string_view kHandoutClose = "</раздатка>";

constexpr std::string_view kPicturePrefix = "(pic:"; // the question database's form
constexpr std::string_view kImagePrefix = "(img";    // the 4s form, with optional w=, h=

constexpr std::string_view kDupletWord = "дуплет";
constexpr std::string_view kBlitzWord = "блиц";
constexpr int kDupletParts = 2;
constexpr int kBlitzParts = 3;

// ---- Characters ----

// Reads the UTF-8 character at `pos` and moves past it; a malformed byte reads as U+FFFD.
char32_t Decode(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int length = 1;
    char32_t c = lead;
    if (lead >= 0xF8) {
        ++pos;
        return U'\uFFFD';
    }
    if (lead >= 0xF0) {
        length = 4;
        c = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        c = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        ++pos;
        return U'\uFFFD';
    }
    if (length > 1) {
        if (pos + static_cast<std::size_t>(length) > s.size()) {
            ++pos;
            return U'\uFFFD';
        }
        for (int i = 1; i < length; ++i) {
            const unsigned char next = byte(pos + static_cast<std::size_t>(i));
            if ((next & 0xC0u) != 0x80u) {
                ++pos;
                return U'\uFFFD';
            }
            c = (c << 6) | (next & 0x3Fu);
        }
    }
    pos += static_cast<std::size_t>(length);
    return c;
}

char32_t PeekAt(std::string_view s, std::size_t pos) {
    return pos < s.size() ? Decode(s, pos) : U'\0';
}

// The small letter of an ASCII or Cyrillic capital; the two forms take the same bytes.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

bool IsWordCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || // Latin letters
           (c >= 0x300 && c <= 0x36F) ||                          // stress marks
           (c >= 0x400 && c <= 0x4FF);                            // Cyrillic
}

// White space within a line: the no-break space, the byte-order mark and the zero-width
// space that Word and web pages leave behind count as blanks.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0xFEFF || c == 0x200B;
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

std::size_t SkipBlanks(std::string_view s, std::size_t pos) {
    while (pos < s.size()) {
        std::size_t next = pos;
        if (!IsBlank(Decode(s, next))) {
            break;
        }
        pos = next;
    }
    return pos;
}

std::size_t SkipWhiteSpace(std::string_view s, std::size_t pos) {
    while (pos < s.size()) {
        std::size_t next = SkipBlanks(s, pos);
        while (next < s.size() && IsLineBreak(s[next])) {
            ++next;
        }
        if (next == pos) {
            break;
        }
        pos = next;
    }
    return pos;
}

std::string_view TrimStart(std::string_view s) {
    return s.substr(SkipWhiteSpace(s, 0));
}

// How many bytes a character that opens with `lead` takes: 1 for a byte that opens none.
std::size_t SequenceLength(unsigned char lead) {
    return lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Where the last character of a non-empty text begins, as Decode reads it from the front:
// each byte that is no continuation byte begins a character there, and a continuation byte
// that no sequence up to the end takes in reads alone.
std::size_t LastCharacterStart(std::string_view s) {
    const std::size_t last = s.size() - 1;
    for (std::size_t back = 0; back < 4 && back <= last; ++back) {
        const auto byte = static_cast<unsigned char>(s[last - back]);
        if ((byte & 0xC0u) != 0x80u) {
            return SequenceLength(byte) == back + 1 ? last - back : last;
        }
    }
    return last;
}

std::string_view TrimEnd(std::string_view s) {
    // From the back, so that the work is the white space's and not the text's.
    while (!s.empty()) {
        if (IsLineBreak(s.back())) {
            s.remove_suffix(1);
            continue;
        }
        const std::size_t start = LastCharacterStart(s);
        if (!IsBlank(PeekAt(s, start))) {
            break;
        }
        s = s.substr(0, start);
    }
    return s;
}

bool IsWhiteSpace(std::string_view s) {
    return SkipWhiteSpace(s, 0) == s.size();
}

std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s));
}

std::string_view TrimBlanksEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// How many bytes of `text` from `pos` spell `smallPrefix` with letter case ignored;
// kNone when they do not.
std::size_t MatchFolded(std::string_view text, std::size_t pos, std::string_view smallPrefix) {
    std::size_t at = pos;
    for (std::size_t p = 0; p < smallPrefix.size();) {
        if (at >= text.size() || Fold(Decode(text, at)) != Decode(smallPrefix, p)) {
            return kNone;
        }
    }
    return at - pos;
}

// Whether the word `smallWord` stands at `pos`, not as the start of a longer word.
std::size_t MatchWord(std::string_view text, std::size_t pos, std::string_view smallWord) {
    const std::size_t length = MatchFolded(text, pos, smallWord);
    if (length == kNone || IsWordCharacter(PeekAt(text, pos + length))) {
        return kNone;
    }
    return length;
}

// The text from `pos` in small letters up to the first character that is not part of a word
// (all of it with `wholeText`), and `pos` moved past it.
std::string ReadSmall(std::string_view text, std::size_t& pos, bool wholeText) {
    std::string word;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = Decode(text, next);
        if (!wholeText && !IsWordCharacter(c)) {
            break;
        }
        const char32_t small = Fold(c);
        if (small == c) {
            word.append(text.substr(pos, next - pos));
        } else if (small < 0x80) {
            word.push_back(static_cast<char>(small));
        } else {
            // Every folded capital is a two-byte Cyrillic letter.
            word.push_back(static_cast<char>(0xC0 | (small >> 6)));
            word.push_back(static_cast<char>(0x80 | (small & 0x3F)));
        }
        pos = next;
    }
    return word;
}

// The word at `pos` in small letters, and `pos` moved past it.
std::string ReadWord(std::string_view text, std::size_t& pos) {
    return ReadSmall(text, pos, false);
}

// The question word of the settings in small letters; the usual one for a blank word.
std::string SmallQuestionWord(std::string_view given) {
    std::string_view word = Trim(given);
    if (word.empty()) {
        word = kDefaultQuestionWord;
    }
    std::size_t pos = 0;
    return ReadSmall(word, pos, true);
}

template <std::size_t N> bool IsOneOf(const std::string& word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The first of `Bytes` at or after `pos`; kNone when none comes. Eight bytes are looked at
// together while none of them is one of `Bytes`: a text's find_first_of would look each
// byte up in the set by a call of its own, and a question may be megabytes long.
template <char... Bytes> std::size_t FindAny(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // Whether any byte of the word is zero (exactly: never a wrong yes).
    const auto anyZero = [](std::uint64_t word) { return ((word - kOnes) & ~word & kHighs) != 0; };
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if ((anyZero(word ^ (kOnes * static_cast<unsigned char>(Bytes))) || ...)) {
            break;
        }
    }
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (((c == Bytes) || ...)) {
            return pos;
        }
    }
    return kNone;
}

std::size_t FindLineBreak(std::string_view text, std::size_t pos) {
    return FindAny<'\r', '\n'>(text, pos);
}

std::size_t LineEnd(std::string_view text, std::size_t pos) {
    const std::size_t end = FindLineBreak(text, pos);
    return end == kNone ? text.size() : end;
}

std::size_t SkipDigits(std::string_view s, std::size_t pos) {
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        ++pos;
    }
    return pos;
}

// Past an optional number of a heading or label: «5», «№ 5», «N5».
std::size_t SkipNumber(std::string_view s, std::size_t pos) {
    for (const std::string_view sign : {"№", "N"}) {
        if (s.substr(pos).starts_with(sign)) {
            pos = SkipBlanks(s, pos + sign.size());
            break;
        }
    }
    return SkipBlanks(s, SkipDigits(s, pos));
}

// Past the mark that ends a heading or label, if any: «.», «:» or a dash.
std::size_t SkipLabelEnd(std::string_view s, std::size_t pos) {
    for (const std::string_view mark : {".", ":", "—", "–", "-"}) {
        if (s.substr(pos).starts_with(mark)) {
            return SkipBlanks(s, pos + mark.size());
        }
    }
    return pos;
}

// ---- Markup ----

bool IsHostNote(std::string_view content) {
    std::size_t pos = SkipWhiteSpace(content, 0);
    for (int qualifiers = 0; qualifiers <= kMostNoteQualifiers; ++qualifiers) {
        const std::string word = ReadWord(content, pos);
        if (IsOneOf(word, kNoteAddressees)) {
            return true;
        }
        if (IsOneOf(word, kNoteAddresseesBeforeColon)) {
            return PeekAt(content, SkipBlanks(content, pos)) == U':';
        }
        if (!IsOneOf(word, kNoteQualifiers) || !IsBlank(PeekAt(content, pos))) {
            return false;
        }
        pos = SkipBlanks(content, pos);
    }
    return false;
}

// Where a handout's own text begins after its label («Раздаточный материал №2:»); kNone
// when the content does not begin with a handout label.
std::size_t HandoutTextStart(std::string_view content) {
    const std::size_t start = SkipWhiteSpace(content, 0);
    for (const std::string_view label : kHandoutLabels) {
        const std::size_t length = MatchWord(content, start, label);
        if (length == kNone) {
            continue;
        }
        return SkipLabelEnd(content, SkipNumber(content, SkipBlanks(content, start + length)));
    }
    return kNone;
}

// The first place at or after a position where `find` succeeds, for positions that grow
// from call to call: each stretch of the text is searched once, so that a text full of
// unclosed markup is still read in one pass.
class Ahead {
public:
    using Find = std::function<std::size_t(std::size_t)>;
    explicit Ahead(Find find) : m_find(std::move(find)) {}

    std::size_t From(std::size_t pos) {
        if (!m_known || pos < m_from || (m_found != kNone && m_found < pos)) {
            m_found = m_find(pos);
            m_from = pos;
            m_known = true;
        }
        return m_found;
    }

private:
    Find m_find;
    bool m_known = false;
    std::size_t m_from = 0;
    std::size_t m_found = kNone;
};

// A piece of markup found in the text: [begin, end) as written.
struct Found {
    MarkupKind kind;
    std::size_t begin;
    std::size_t end;
    std::string_view content; // a note's or handout's text, or a picture's file name
};

// Reads one text's markup. Within a handout only notes and pictures are looked for: a
// handout in a handout is its text, and the reading never goes deeper than that.
class Scanner {
public:
    Scanner(std::string_view text, bool handouts)
        : m_text(text), m_handouts(handouts),
          m_lineEnd([text](std::size_t pos) { return FindLineBreak(text, pos); }),
          m_pictureEnd([text](std::size_t pos) { return FindAny<')', '\r', '\n'>(text, pos); }),
          m_handoutClose([text](std::size_t pos) {
              for (pos = text.find('<', pos); pos != kNone; pos = text.find('<', pos + 1)) {
                  if (MatchFolded(text, pos, kHandoutClose) != kNone) {
                      break;
                  }
              }
              return pos;
          }) {
        // Each opening bracket with the closing one that matches it, nested pairs counted.
        std::vector<std::size_t> open;
        for (std::size_t pos = FindAny<'[', ']'>(text, 0); pos != kNone;
             pos = FindAny<'[', ']'>(text, pos + 1)) {
            if (text[pos] == '[') {
                open.push_back(m_brackets.size());
                m_brackets.emplace_back(pos, kNone);
            } else if (text[pos] == ']' && !open.empty()) {
                m_brackets[open.back()].second = pos;
                open.pop_back();
            }
        }
    }

    std::vector<MarkupBlock> Split();

private:
    std::size_t LineEnd(std::size_t pos) {
        const std::size_t end = m_lineEnd.From(pos);
        return end == kNone ? m_text.size() : end;
    }

    std::size_t ClosingBracket(std::size_t open) const {
        const auto it =
            std::lower_bound(m_brackets.begin(), m_brackets.end(), std::pair{open, std::size_t{0}});
        return it != m_brackets.end() && it->first == open ? it->second : kNone;
    }

    std::optional<Found> MarkupAt(std::size_t pos) {
        switch (m_text[pos]) {
        case '[':
            return BracketAt(pos);
        case '<':
            return m_handouts ? TaggedHandoutAt(pos) : std::nullopt;
        case '(':
            return PictureAt(pos);
        default:
            return std::nullopt;
        }
    }

    // A note or handout in square brackets. One that is never closed ends with its line,
    // so that a stray bracket cannot swallow the rest of the question.
    std::optional<Found> BracketAt(std::size_t open) {
        const std::string_view rest = m_text.substr(open + 1);
        const bool note = IsHostNote(rest);
        const std::size_t handoutStart = note || !m_handouts ? kNone : HandoutTextStart(rest);
        if (!note && handoutStart == kNone) {
            return std::nullopt;
        }
        const std::size_t close = ClosingBracket(open);
        const std::size_t contentEnd = close == kNone ? LineEnd(open) : close;
        const std::size_t end = close == kNone ? contentEnd : close + 1;
        const std::string_view content = m_text.substr(open + 1, contentEnd - open - 1);
        if (note) {
            return Found{MarkupKind::HostNote, open, end, content};
        }
        return Found{MarkupKind::Handout, open, end,
                     content.substr(std::min(handoutStart, content.size()))};
    }

    std::optional<Found> TaggedHandoutAt(std::size_t open) {
        const std::size_t length = MatchFolded(m_text, open, kHandoutOpen);
        if (length == kNone) {
            return std::nullopt;
        }
        const std::size_t start = open + length;
        const std::size_t close = m_handoutClose.From(start);
        if (close == kNone) {
            const std::size_t end = LineEnd(start);
            return Found{MarkupKind::Handout, open, end, m_text.substr(start, end - start)};
        }
        return Found{MarkupKind::Handout, open, close + kHandoutClose.size(),
                     m_text.substr(start, close - start)};
    }

    // «(pic: имя.jpg)» or «(img w=20px h=40px имя.jpg)», on one line.
    std::optional<Found> PictureAt(std::size_t open) {
        std::size_t start = MatchFolded(m_text, open, kPicturePrefix);
        const bool image = start == kNone;
        if (image) {
            start = MatchFolded(m_text, open, kImagePrefix);
            if (start == kNone || !IsBlank(PeekAt(m_text, open + start))) {
                return std::nullopt;
            }
        }
        start += open;
        const std::size_t close = m_pictureEnd.From(start);
        if (close == kNone || m_text[close] != ')') {
            return std::nullopt;
        }
        std::size_t pos = SkipBlanks(m_text, start);
        // The 4s sizes come before the name: «w=20px», «h=3in».
        while (image && close - pos > 2 && (m_text[pos] == 'w' || m_text[pos] == 'h') &&
               m_text[pos + 1] == '=') {
            const std::size_t blank = FindAny<' ', '\t'>(m_text.substr(0, close), pos);
            if (blank == kNone) {
                break;
            }
            pos = SkipBlanks(m_text, blank);
        }
        const std::string_view name = Trim(m_text.substr(pos, close - pos));
        if (name.empty()) {
            return std::nullopt;
        }
        return Found{MarkupKind::Picture, open, close + 1, name};
    }

    std::string_view m_text;
    bool m_handouts;
    std::vector<std::pair<std::size_t, std::size_t>> m_brackets;
    Ahead m_lineEnd;
    Ahead m_pictureEnd;
    Ahead m_handoutClose;
};

bool StandsApart(MarkupKind kind) {
    return kind == MarkupKind::Handout || kind == MarkupKind::Picture;
}

// What a block is written as: the white space before it, if any, then its own text.
std::string SourceOf(std::string& pendingSource, std::string_view written) {
    std::string source = std::exchange(pendingSource, {});
    source.append(written);
    return source;
}

// The reader's form: every block, with the white space between two pieces of markup kept
// in the source of the piece before it.
std::vector<MarkupBlock> Scanner::Split() {
    const std::string_view text = m_text;
    std::vector<MarkupBlock> blocks;
    std::string pendingSource; // white space before the first block
    std::size_t textStart = 0;
    const auto addText = [&](std::size_t end, std::optional<MarkupKind> next) {
        std::string_view piece = text.substr(textStart, end - textStart);
        if (IsWhiteSpace(piece)) {
            if (blocks.empty()) {
                pendingSource.append(piece);
            } else {
                blocks.back().source.append(piece);
            }
            return;
        }
        std::string_view shown = piece;
        if (!blocks.empty() && StandsApart(blocks.back().kind)) {
            shown = TrimStart(shown);
        }
        if (next && StandsApart(*next)) {
            shown = TrimEnd(shown);
        }
        blocks.push_back(
            MarkupBlock{MarkupKind::Text, std::string(shown), SourceOf(pendingSource, piece), {}});
    };

    // Only a bracket, an angle bracket or a parenthesis can open markup.
    for (std::size_t pos = FindAny<'[', '<', '('>(text, 0); pos != kNone;) {
        const std::optional<Found> found = MarkupAt(pos);
        if (!found) {
            pos = FindAny<'[', '<', '('>(text, pos + 1);
            continue;
        }
        addText(found->begin, found->kind);
        MarkupBlock block;
        block.kind = found->kind;
        block.source =
            SourceOf(pendingSource, text.substr(found->begin, found->end - found->begin));
        block.text = std::string(Trim(found->content));
        if (found->kind == MarkupKind::Handout) {
            block.inner = Scanner(block.text, false).Split();
        }
        blocks.push_back(std::move(block));
        pos = FindAny<'[', '<', '('>(text, textStart = found->end);
    }
    addText(text.size(), std::nullopt);
    return blocks;
}

// Punctuation that closes what comes before it takes no space in front.
bool StartsWithClosing(std::string_view text) {
    for (const std::string_view mark : {".", ",", ";", ":", "!", "?", ")", "»", "…"}) {
        if (text.starts_with(mark)) {
            return true;
        }
    }
    return false;
}

// Puts the texts on both sides of a note left out back together, as if the note had
// never been written: a note on lines of its own goes with its lines, and a note within a
// line leaves one space.
void JoinAcrossNote(MarkupBlock& before, const MarkupBlock& after) {
    std::string& text = before.text;
    text.resize(TrimBlanksEnd(text).size());
    std::string_view right = std::string_view(after.text).substr(SkipBlanks(after.text, 0));
    if (text.empty() || text.back() == '\n') {
        right = TrimStart(right);
    } else if (!right.empty() && !IsLineBreak(right.front()) && !StartsWithClosing(right)) {
        text.push_back(' ');
    }
    text.append(right);
    before.source += after.source;
}

// In place: a copy of a text of megabytes would cost as much as the whole reading.
void EraseWhiteSpaceStart(std::string& text) {
    text.erase(0, SkipWhiteSpace(text, 0));
}

void EraseWhiteSpaceEnd(std::string& text) {
    text.resize(TrimEnd(text).size());
}

std::vector<MarkupBlock> LeaveOutNotes(std::vector<MarkupBlock> blocks) {
    std::vector<MarkupBlock> shown;
    bool afterNote = false;
    for (MarkupBlock& block : blocks) {
        if (block.kind == MarkupKind::HostNote) {
            afterNote = true;
            continue;
        }
        block.inner = LeaveOutNotes(std::move(block.inner));
        const bool textBefore = !shown.empty() && shown.back().kind == MarkupKind::Text;
        if (afterNote && block.kind == MarkupKind::Text) {
            if (textBefore) {
                JoinAcrossNote(shown.back(), block);
                afterNote = false;
                continue;
            }
            EraseWhiteSpaceStart(block.text);
        } else if (afterNote && textBefore) {
            EraseWhiteSpaceEnd(shown.back().text);
        }
        afterNote = false;
        shown.push_back(std::move(block));
    }
    if (afterNote && !shown.empty() && shown.back().kind == MarkupKind::Text) {
        EraseWhiteSpaceEnd(shown.back().text);
    }
    std::erase_if(
        shown, [](const MarkupBlock& b) { return b.kind == MarkupKind::Text && b.text.empty(); });
    return shown;
}

// ---- Question kind ----

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos <= text.size();) {
        const std::size_t end = LineEnd(text, pos);
        lines.push_back(text.substr(pos, end - pos));
        if (end == text.size()) {
            break;
        }
        pos = text.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    }
    return lines;
}

// The number of a line that begins «N.» or «N)», with what follows; 0 for any other line.
int ItemNumber(std::string_view line) {
    const std::size_t start = SkipBlanks(line, 0);
    const std::size_t end = SkipDigits(line, start);
    if (end == start || end - start > 3 || end >= line.size() ||
        (line[end] != '.' && line[end] != ')')) {
        return 0;
    }
    const char32_t next = PeekAt(line, end + 1);
    if (next != U'\0' && !IsBlank(next)) {
        return 0;
    }
    return std::stoi(std::string(line.substr(start, end - start)));
}

// A duplet or blitz named at `pos`: the word alone, not the start of «Блиц-турнир».
std::optional<QuestionForm> FormNamedAt(std::string_view line, std::size_t pos) {
    for (const auto& [word, form] : {std::pair{kDupletWord, QuestionForm::Duplet},
                                     std::pair{kBlitzWord, QuestionForm::Blitz}}) {
        const std::size_t length = MatchWord(line, pos, word);
        if (length == kNone) {
            continue;
        }
        const std::size_t after = pos + length;
        if (PeekAt(line, after) == U'-' && IsWordCharacter(PeekAt(line, after + 1))) {
            continue;
        }
        return form;
    }
    return std::nullopt;
}

// A question's heading line: «Вопрос 5 (дуплет).», «Разминочный вопрос:», or a numbered
// «5.» heading.
struct Heading {
    std::size_t textStart;            // what follows the heading on its line
    std::optional<QuestionForm> form; // named in the heading's note in parentheses
};

std::optional<Heading> ReadHeading(std::string_view line, std::string_view smallQuestionWord) {
    std::size_t pos = SkipBlanks(line, 0);
    if (ItemNumber(line) != 0) {
        return Heading{SkipBlanks(line, SkipDigits(line, pos) + 1), std::nullopt};
    }
    for (const std::string_view qualifier : kQuestionQualifiers) {
        const std::size_t length = MatchWord(line, pos, qualifier);
        if (length != kNone) {
            pos = SkipBlanks(line, pos + length);
            break;
        }
    }
    const std::size_t length = MatchWord(line, pos, smallQuestionWord);
    if (length == kNone) {
        return std::nullopt;
    }
    pos = SkipNumber(line, SkipBlanks(line, pos + length));
    Heading heading{pos, std::nullopt};
    if (pos < line.size() && line[pos] == '(') {
        const std::size_t close = line.find(')', pos);
        if (close != kNone) {
            heading.form = FormNamedAt(line, SkipBlanks(line, pos + 1));
            pos = SkipBlanks(line, close + 1);
        }
    }
    heading.textStart = SkipLabelEnd(line, pos);
    return heading;
}

// The parts after the line that names the kind: numbered «1.», «2.», ... counted in order,
// or the «- » items of a 4s list.
int CountParts(const std::vector<std::string_view>& lines, std::size_t from) {
    int numbered = 0;
    int listed = 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (ItemNumber(lines[i]) == numbered + 1) {
            ++numbered;
        }
        const std::string_view line = lines[i].substr(SkipBlanks(lines[i], 0));
        if (line.starts_with("- ") || line.starts_with("-\t")) {
            ++listed;
        }
    }
    return numbered >= 2 ? numbered : listed >= 2 ? listed : 0;
}

bool IsEmptyLine(std::string_view line) {
    return IsWhiteSpace(line);
}

} // namespace

std::vector<MarkupBlock> SplitMarkup(std::string_view text, Audience audience) {
    std::vector<MarkupBlock> blocks = Scanner(text, true).Split();
    return audience == Audience::Reader ? blocks : LeaveOutNotes(std::move(blocks));
}

std::string_view TextAfterHeading(std::string_view questionBody, std::string_view questionWord) {
    const std::size_t start = SkipWhiteSpace(questionBody, 0);
    const std::string_view line = questionBody.substr(start, LineEnd(questionBody, start) - start);
    const std::optional<Heading> heading = ReadHeading(line, SmallQuestionWord(questionWord));
    if (!heading) {
        return questionBody;
    }
    return TrimStart(questionBody.substr(start + heading->textStart));
}

QuestionKind FindQuestionKind(std::string_view questionText, std::string_view questionWord) {
    const std::string smallQuestionWord = SmallQuestionWord(questionWord);
    // What the players read: a note to the reader or a handout names no kind. The lines of
    // the texts one after another, as if each text ended with a line break.
    const std::vector<MarkupBlock> blocks = SplitMarkup(questionText, Audience::Players);
    std::vector<std::string_view> lines;
    for (const MarkupBlock& block : blocks) {
        if (block.kind == MarkupKind::Text) {
            const std::vector<std::string_view> own = Lines(block.text);
            lines.insert(lines.end(), own.begin(), own.end());
        }
    }
    lines.emplace_back();
    const auto nextLine = [&](std::size_t from) {
        while (from < lines.size() && IsEmptyLine(lines[from])) {
            ++from;
        }
        return from;
    };
    const std::size_t first = nextLine(0);
    if (first == lines.size()) {
        return {};
    }

    // Candidates in turn: the heading's own line and the line after it (a tour's header
    // lines may come before the heading), then the first line.
    std::optional<QuestionForm> form;
    std::size_t named = first;
    for (std::size_t i = first; i < lines.size(); i = nextLine(i + 1)) {
        const std::optional<Heading> heading = ReadHeading(lines[i], smallQuestionWord);
        // A numbered line is a heading only at the top; further down it is a part.
        if (!heading || (i != first && ItemNumber(lines[i]) != 0)) {
            continue;
        }
        form = heading->form ? heading->form : FormNamedAt(lines[i], heading->textStart);
        named = i;
        const std::size_t after = nextLine(i + 1);
        if (!form && after < lines.size()) {
            form = FormNamedAt(lines[after], SkipBlanks(lines[after], 0));
            named = after;
        }
        break;
    }
    if (!form) {
        form = FormNamedAt(lines[first], SkipBlanks(lines[first], 0));
        named = first;
    }
    if (!form) {
        return {};
    }
    const int counted = CountParts(lines, named + 1);
    const int parts = counted != 0                    ? counted
                      : *form == QuestionForm::Duplet ? kDupletParts
                                                      : kBlitzParts;
    return QuestionKind{*form, parts};
}

std::optional<std::filesystem::path> FindPicture(const std::filesystem::path& packageFolder,
                                                 std::string_view fileName) {
    const std::filesystem::path name{std::string(fileName)};
    std::error_code error;
    // A document's pictures are kept in the picture cache and named by their full path
    // there; any other name from the package may not lead out of its folder.
    if (name.is_absolute() && IsInPictureCache(name)) {
        return std::filesystem::is_regular_file(name, error) ? std::optional(name) : std::nullopt;
    }
    if (fileName.empty() || name.has_root_path()) {
        return std::nullopt;
    }
    for (const auto& component : name) {
        if (component == "..") {
            return std::nullopt;
        }
    }
    std::filesystem::path file = packageFolder / name;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

} // namespace halvestine
