// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// How the text formats read a line: its characters as folded keys straight from the
// package's bytes, and the small pieces of a heading (ordinals, letter labels, the tour
// word). Internal to the readers of core/formats.

#include "core/text_codecs.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine::line_keys {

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

inline bool IsSmallRussian(char32_t key) {
    return key >= 0x430 && key <= 0x44F;
}

// Whether the UTF-8 bytes begin with a two-byte letter of U+0400..U+047F.
inline bool IsCyrillicLead(const unsigned char* p, std::size_t length) {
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
inline bool EndsTitle(Keys k) {
    if (IsLetterKey(k.Peek()) || IsDigitKey(k.Peek())) {
        return false;
    }
    k.SkipSpaces();
    const char32_t next = k.Peek();
    return k.AtEnd() || next == '.' || next == ':' || next == '-' || next == '(' || next == ',';
}

// A single letter standing for a number («Вопрос Б.», «Ответ Б»): it must end the line or
// be followed by punctuation.
inline bool TakeLetterLabel(Keys& k) {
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

inline bool TakeOrdinal(Keys& k) {
    return k.TakeAnyWord(kOrdinals);
}

// Where the text of a line ends once its trailing spaces are left out.
inline std::uint32_t TrimEnd(std::string_view text, std::uint32_t begin, std::uint32_t end) {
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return end;
}

// Splits UTF-8 text with CR LF between lines.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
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

inline bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

inline std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Joins lines with CR LF, leaving out blank lines at both ends.
inline std::string JoinTrimmed(const std::vector<std::string>& lines) {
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

} // namespace halvestine::line_keys
