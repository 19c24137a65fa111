// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/paragraphs.h"

#include <vector>

namespace halvestine {
namespace {

// The longest word, in bytes, that may open a field: «Комментарий» is 22 bytes in UTF-8.
constexpr std::size_t kLongestFieldWord = 32;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool OpensListItem(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) {
        ++digits;
    }
    if (digits > 0 && digits < 4 && digits < line.size() &&
        (line[digits] == '.' || line[digits] == ')')) {
        return true;
    }
    for (const std::string_view dash : {"—", "–", "-", "•"}) {
        if (line.starts_with(dash) && line.size() > dash.size() && IsBlank(line[dash.size()])) {
            return true;
        }
    }
    return false;
}

// One or two words and a colon: «Ответ:», «Автор вопроса:».
bool OpensField(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 * kLongestFieldWord) {
        return false;
    }
    int words = 1;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = line[i];
        if (c == ' ') {
            ++words;
        } else if (IsDigit(c) || c == '.' || c == ',' || c == '"' || c == '\t') {
            return false;
        }
    }
    return words <= 2;
}

bool IsMarkupStart(std::string_view line) {
    return line.starts_with('[') || line.starts_with('(');
}

} // namespace

std::string FlowParagraphs(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::string flowed;
    flowed.reserve(text.size());
    bool open = false;   // a paragraph takes more lines
    bool markup = false; // the open paragraph is markup
    for (const std::string_view raw : lines) {
        const std::string_view line = Trimmed(raw);
        if (line.empty()) {
            flowed += open ? "\r\n\r\n" : "\r\n";
            open = false;
            continue;
        }
        const bool starts = !open || IsBlank(raw.front()) || OpensListItem(line) ||
                            OpensField(line) || IsMarkupStart(line);
        if (starts) {
            if (open) {
                flowed += "\r\n";
            }
            markup = IsMarkupStart(line);
        } else {
            flowed += ' ';
        }
        flowed += line;
        open = true;
        // A line of markup that closes where it ends stands alone.
        if (markup && (line.ends_with(']') || line.ends_with(')'))) {
            flowed += "\r\n";
            open = false;
        }
    }
    // Each closed paragraph already ends with its line break; the last one needs none.
    while (flowed.ends_with("\r\n")) {
        flowed.resize(flowed.size() - 2);
    }
    return flowed;
}

} // namespace halvestine
