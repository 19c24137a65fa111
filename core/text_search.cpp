// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/text_search.h"

#include <algorithm>
#include <array>

namespace halvestine {
namespace {

// The small letter of a character written in two UTF-8 bytes, when it has one there too.
constexpr char32_t FoldTwoByte(char32_t cp) {
    if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2)) {
        return cp + 0x20; // Latin-1 and Greek capitals
    }
    if (cp >= 0x100 && cp <= 0x17F) {
        // Latin Extended-A pairs its letters, the capital first, except in the run
        // Ĺ…ň and Ź…ž, which begin on an odd code point; ı, ĸ, ŉ and ſ stand alone.
        const bool oddRun = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) {
            return cp;
        }
        if (cp == 0x178) {
            return 0xFF; // Ÿ
        }
        return (cp % 2 == 1) == oddRun ? cp + 1 : cp;
    }
    if (cp >= 0x400 && cp <= 0x40F) {
        cp += 0x50;
    } else if (cp >= 0x410 && cp <= 0x42F) {
        cp += 0x20;
    } else if (((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF)) && cp % 2 == 0) {
        cp += 1;
    }
    return cp == 0x451 ? 0x435 : cp; // ё as е
}

// The folds of every two-byte character, by its code point less 0x80.
constexpr std::array<char16_t, 0x780> MakeTwoByteFolds() {
    std::array<char16_t, 0x780> folds{};
    for (char32_t cp = 0x80; cp < 0x800; ++cp) {
        folds[cp - 0x80] = static_cast<char16_t>(FoldTwoByte(cp));
    }
    return folds;
}

constexpr std::array<char16_t, 0x780> kTwoByteFolds = MakeTwoByteFolds();

void FoldInto(std::string_view text, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *out++ = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF && p + 1 < end && (p[1] & 0xC0) == 0x80) {
            const char32_t cp = (char32_t{c} & 0x1F) << 6 | (p[1] & 0x3F);
            const char32_t folded = kTwoByteFolds[cp - 0x80];
            *out++ = static_cast<char>(0xC0 | (folded >> 6));
            *out++ = static_cast<char>(0x80 | (folded & 0x3F));
            p += 2;
        } else {
            *out++ = static_cast<char>(c);
            ++p;
        }
    }
}

std::string Folded(std::string_view text) {
    std::string folded(text.size(), '\0');
    FoldInto(text, folded.data());
    return folded;
}

// Whether a line, its blanks before it left out, begins with a label of that part.
bool BeginsWith(std::string_view folded, std::string_view label) {
    const std::size_t first = folded.find_first_not_of(" \t");
    return first != std::string_view::npos && folded.substr(first).starts_with(label);
}

} // namespace

void FoldForSearch(std::string& utf8) {
    FoldInto(utf8, utf8.data());
}

TextMatcher::TextMatcher(std::string_view needle)
    : m_needle(Folded(needle)), m_searcher(m_needle.cbegin(), m_needle.cend()) {
}

std::vector<TextHit> TextMatcher::FindAll(std::string_view utf8) const {
    std::vector<TextHit> hits;
    if (m_needle.empty() || utf8.size() < m_needle.size()) {
        return hits;
    }
    m_folded.resize(utf8.size());
    FoldInto(utf8, m_folded.data());
    auto from = m_folded.cbegin();
    while (true) {
        const auto [begin, end] = m_searcher(from, m_folded.cend());
        if (begin == m_folded.cend()) {
            break;
        }
        hits.push_back({static_cast<std::size_t>(begin - m_folded.cbegin()), m_needle.size()});
        from = end;
    }
    return hits;
}

bool TextMatcher::FoundIn(std::string_view utf8) const {
    if (m_needle.empty() || utf8.size() < m_needle.size()) {
        return false;
    }
    m_folded.resize(utf8.size());
    FoldInto(utf8, m_folded.data());
    return m_searcher(m_folded.cbegin(), m_folded.cend()).first != m_folded.cend();
}

AnswerPart AnswerPartAt(std::string_view answer, std::size_t offset) {
    struct Label {
        std::string_view folded;
        AnswerPart part;
    };
    // The labels packages write before a part, folded; «Источник(и)» and «Комментарии»
    // begin as the others do.
    static constexpr Label kLabels[] = {
        {"комментари", AnswerPart::Comment}, {"источник", AnswerPart::Sources},
        {"ответ", AnswerPart::Answer},       {"зачет", AnswerPart::Answer},
        {"незачет", AnswerPart::Answer},     {"автор", AnswerPart::Answer},
    };
    AnswerPart part = AnswerPart::Answer;
    std::size_t begin = 0;
    const std::string_view before = answer.substr(0, std::min(offset, answer.size()));
    while (begin <= before.size()) {
        const std::size_t lineEnd = answer.find('\n', begin);
        const std::size_t end = lineEnd == std::string_view::npos ? answer.size() : lineEnd;
        // Only the line's first words matter for its label.
        const std::string line =
            Folded(answer.substr(begin, std::min<std::size_t>(end - begin, 40)));
        for (const Label& label : kLabels) {
            if (BeginsWith(line, label.folded)) {
                part = label.part;
                break;
            }
        }
        if (lineEnd == std::string_view::npos) {
            break;
        }
        begin = lineEnd + 1;
    }
    return part;
}

} // namespace halvestine
