// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <string_view>

namespace halvestine {

// The words that open a question and its answer in a package, unless the settings name
// others.
inline constexpr std::string_view kDefaultQuestionWord = "Вопрос";
inline constexpr std::string_view kDefaultAnswerWord = "Ответ";

// Words that may stand before the question word («Разминочный вопрос», «Нулевой вопрос»),
// in small letters.
inline constexpr std::string_view kQuestionQualifiers[] = {"разминочный", "нулевой"};

} // namespace halvestine
