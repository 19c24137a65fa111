// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"
#include "core/windows1251.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvestine::testing {

// Windows-1251 bytes of a UTF-8 literal, for cases where readable text says more than hex.
inline std::string W(std::string_view utf8) {
    return EncodeWindows1251(utf8);
}

// The name glibc's iconv knows an encoding by.
inline const char* IconvName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Windows1251:
        return "WINDOWS-1251";
    case TextEncoding::Utf16Le:
        return "UTF-16LE";
    case TextEncoding::Utf16Be:
        return "UTF-16BE";
    case TextEncoding::Koi8R:
        return "KOI8-R";
    case TextEncoding::Cp866:
        return "CP866";
    default:
        return "UTF-8";
    }
}

// Converts with glibc's iconv, a codec independent of the loader's own; fails the test on
// a character the target cannot hold.
inline std::string Iconv(std::string_view text, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from << " -> " << to;
    std::string out(4 * text.size() + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &o, &outLeft);
    EXPECT_NE(result, static_cast<std::size_t>(-1)) << "cannot convert " << from << " -> " << to;
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The bytes of UTF-8 text in `encoding`.
inline std::string Encode(std::string_view utf8, TextEncoding encoding) {
    return Iconv(utf8, "UTF-8", IconvName(encoding));
}

// What a list holds, read back through its own operations.
struct Package {
    std::string introduction;
    std::vector<std::pair<std::string, std::string>> items;
    bool operator==(const Package&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Package& p) {
    out << "introduction [" << p.introduction << "]";
    for (const auto& [question, answer] : p.items) {
        out << "\n  question [" << question << "] answer [" << answer << "]";
    }
    return out;
}

// Walks the list from its position to the end.
inline Package Contents(CQuestionList& list) {
    Package p{list.GetIntroduction(), {}};
    while (list.HasNext()) {
        std::string question = list.NextQuestion();
        p.items.emplace_back(std::move(question), list.CurrentAnswer());
    }
    EXPECT_EQ(static_cast<int>(p.items.size()), list.GetCount());
    return p;
}

// Loads the bytes as a package file of the given name and reads it back.
inline Package LoadBytes(const std::string& bytes, const LoadOptions& options = {},
                         const std::string& name = "package.txt") {
    TempDir dir;
    CQuestionList list;
    EXPECT_TRUE(list.Load(dir.Write(name, bytes), options));
    EXPECT_EQ(list.GetPosition(), -1);
    return Contents(list);
}

// Lines joined with a line end, none after the last.
inline std::string Join(const std::vector<std::string>& lines, std::string_view lineEnd) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) {
            out += lineEnd;
        }
    }
    return out;
}

} // namespace halvestine::testing
