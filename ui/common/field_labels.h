// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/resource_ids.h"

#include <QRegularExpression>

#include <span>

namespace halvestine {

// The labels of an answer's fields, as the string table writes them: the answer and what is
// said of it, which the players see too; the sources and the authors, which are the reader's.
inline constexpr int kShownFieldLabels[] = {ids::kIdsFourSAnswer,       ids::kIdsFourSAccepted,
                                            ids::kIdsFieldAcceptedE,    ids::kIdsFourSNotAccepted,
                                            ids::kIdsFieldNotAcceptedE, ids::kIdsFourSComment,
                                            ids::kIdsFieldComments};
inline constexpr int kReaderFieldLabels[] = {
    ids::kIdsFourSSource, ids::kIdsFieldSources, ids::kIdsFieldSourceOrSources,
    ids::kIdsFourSAuthor, ids::kIdsFieldAuthors, ids::kIdsFieldAuthorOrAuthors};

// A line that opens a field with one of `labels`, in any case; a word may stand between the
// label and its colon («Автор вопроса:»). The label with its colon is the first group.
QRegularExpression FieldStart(std::span<const int> labels);

} // namespace halvestine
