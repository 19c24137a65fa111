// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_kind.h"
#include "resources/heading_words.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

enum class MarkupKind { Text, HostNote, Handout, Picture };

// One block of a question or answer text (UTF-8, lines separated by CR LF).
struct MarkupBlock {
    MarkupKind kind = MarkupKind::Text;
    // Text: the text itself; HostNote: the note inside its brackets; Handout: its text
    // without the label; Picture: the file name.
    std::string text;
    std::string source;             // the block as written, markup included
    std::vector<MarkupBlock> inner; // a handout's own text and pictures
};

// Who the text is shown to: the reader sees everything, the players no notes to the reader.
enum class Audience { Reader, Players };

// Splits a text into plain text, notes to the reader or host, handouts and pictures. A
// handout or picture stands apart, so the line breaks around it are left out of the texts.
// In the reader's form the sources of the blocks put together give back the whole text (a
// blank text gives no blocks).
std::vector<MarkupBlock> SplitMarkup(std::string_view text, Audience audience);

// The question without its heading («Вопрос 5 (дуплет).», «5.»): the rest of the heading's
// line and the lines after it, always an end part of `questionBody`. A text that does not
// open with a heading stays as it is.
// `questionWord` is the word questions open with, as the settings give it (blank for the
// usual one).
std::string_view TextAfterHeading(std::string_view questionBody,
                                  std::string_view questionWord = kDefaultQuestionWord);

// A duplet or blitz as its heading or first line says, with its parts counted; an ordinary
// question otherwise.
QuestionKind FindQuestionKind(std::string_view questionText,
                              std::string_view questionWord = kDefaultQuestionWord);

// The picture named in a package, when its file lies in the package's folder or below it, or
// in the picture cache, where the pictures of Word documents are kept.
std::optional<std::filesystem::path> FindPicture(const std::filesystem::path& packageFolder,
                                                 std::string_view fileName);

} // namespace halvestine
