// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

// What a question accepts: the forms a typed answer is compared with (UTF-8, as the package
// writes them), and the judge's instructions of its «Зачёт:», which are shown, not compared.
struct AnswerKey {
    std::vector<std::string> accepted; // the answer, then each alternative of «Зачёт:»
    std::vector<std::string> rejected; // each form of «Незачёт:»
    std::vector<std::string> notes; // «Точный ответ.», «По смыслу.», «В любом падеже.» …
};

// The key of a question from its answer text: «Ответ:», «Зачёт:»/«Зачет:» and
// «Незачёт:»/«Незачет:» (also inside the «Зачёт:» paragraph), as plain and 4s packages give them.
AnswerKey AnswerKeyOf(const CQuestionItem& item);
// The same from the answer text alone.
AnswerKey AnswerKeyOfText(std::string_view answerText);

// What the program proposes for a typed answer; the reader decides.
enum class Proposal { Taken, Similar, NotTaken };

// Compares a typed answer with the key: an accepted form gives Taken, the same with one typo
// in a word of five letters or more Similar, a rejected form or anything else NotTaken.
Proposal ProposeMark(const AnswerKey& key, std::string_view typed);

// A typed answer as it is compared: lower case, ё as е, without stress marks, quotes and
// punctuation, its words sorted and joined by one space. Teams whose answers give the same
// text get the same proposal; empty for an answer with no word.
std::string NormalizeAnswer(std::string_view typed);

} // namespace halvestine
