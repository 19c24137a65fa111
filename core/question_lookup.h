// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"

#include <string>
#include <string_view>

namespace halvestine {

// Where a typed reference leads: a question's index from 0, or a message saying why it
// leads nowhere.
struct QuestionLookup {
    int index = -1;    // -1 when the reference leads nowhere
    std::string error; // the message for the user then
};

// The question a reader asks for by its number («7») or by its tour and number («3/7»,
// «3 7»), as the package numbers them; tours count from 1 in their order. A number that
// several tours hold leads to the one in the tour of the current question, else to the
// first.
QuestionLookup FindQuestion(const CQuestionList& list, std::string_view typed);

} // namespace halvestine
