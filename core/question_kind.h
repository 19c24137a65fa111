// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

namespace halvestine {

// How a question is played: one discussion, or a duplet or blitz run as parts in turn.
enum class QuestionForm { Ordinary, Duplet, Blitz };

struct QuestionKind {
    QuestionForm form = QuestionForm::Ordinary;
    int parts = 1; // 1 for an ordinary question

    bool operator==(const QuestionKind&) const = default;
};

} // namespace halvestine
