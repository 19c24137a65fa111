// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

// Folds UTF-8 text in place for a search: capital letters of the Latin, Greek and Cyrillic
// alphabets become small, ё and Ё become е. Each fold keeps a character's byte length, so
// an offset into the folded text is the same offset into the text; malformed bytes stay.
void FoldForSearch(std::string& utf8);

// Where a found text stands in the text searched: a byte offset and length.
struct TextHit {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool operator==(const TextHit&) const = default;
};

// Finds a text in others regardless of letter case and of ё/е.
class TextMatcher {
public:
    explicit TextMatcher(std::string_view needle);
    TextMatcher(const TextMatcher&) = delete;
    TextMatcher& operator=(const TextMatcher&) = delete;

    // Whether there is nothing to find: an empty needle finds nothing.
    bool Empty() const { return m_needle.empty(); }
    // Every place of the needle in UTF-8 text, left to right, none overlapping another.
    std::vector<TextHit> FindAll(std::string_view utf8) const;
    // Whether the needle is in the text.
    bool FoundIn(std::string_view utf8) const;

private:
    std::string m_needle; // folded
    std::boyer_moore_horspool_searcher<std::string::const_iterator> m_searcher;
    mutable std::string m_folded; // the last text searched, folded; kept for its room
};

// The part of a question's answer text a place stands in, by the label of the line it
// follows: the answer itself, a comment or the sources.
enum class AnswerPart { Answer, Comment, Sources };
AnswerPart AnswerPartAt(std::string_view answer, std::size_t offset);

} // namespace halvestine
