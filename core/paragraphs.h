// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <string>
#include <string_view>

namespace halvestine {

// A text (UTF-8, lines apart by CR LF or LF) with each paragraph on one line: the lines a
// package wrapped at a fixed width (the question database wraps at about 72 columns) joined
// by a blank. A paragraph ends at a blank line, and before a line that is indented or opens
// a list item («1.», «2)», «—», «-», «•»), a field («Ответ:», «Автор вопроса:») or markup
// («[», «(»); a line of markup alone stands alone. Blank lines stay; lines are apart by
// CR LF.
std::string FlowParagraphs(std::string_view text);

} // namespace halvestine
