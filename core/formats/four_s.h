// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// The texts of a 4s package: its marks turned into the labels a reader knows.

#include <string>
#include <string_view>

namespace halvestine {

// The fields of 4s lines (UTF-8, CR LF between them) with their marks turned into labels;
// the list items of a question (and of an answer) numbered.
std::string RenderFourSFields(std::string_view utf8, bool question);
// 4s header lines without their marks; the number lines are shown in the heading.
std::string RenderFourSBlock(std::string_view utf8);

} // namespace halvestine
