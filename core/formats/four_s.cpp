// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The 4s format of the package tool: its marks («?», «!», «=», «/», «^», «@», «#», «№») open
// the parts of a question, and its fields are shown with Russian labels.
#include "core/formats/four_s.h"

#include "core/formats/line_keys.h"
#include "core/formats/plain_text.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <string>
#include <vector>

namespace halvestine {

using namespace line_keys;

namespace {

// A 4s line cut into its mark ("?", "!=", "##", "#EDITOR", "№№", ...) and its text; the
// mark is empty for a line that goes on with the text before it.
struct FourSLine {
    std::string_view mark;
    std::string_view content;
};

FourSLine SplitFourS(std::string_view line) {
    static constexpr std::string_view kNumber = "№";
    std::size_t length = 0;
    if (line.starts_with("!=")) {
        length = 2;
    } else if (!line.empty() &&
               std::string_view("?!=/^@").find(line[0]) != std::string_view::npos) {
        length = 1;
    } else if (line.starts_with('#')) {
        length = line.find_first_not_of('#');
        length = length == std::string_view::npos ? line.size() : length;
        while (length < line.size() && ((line[length] >= 'A' && line[length] <= 'Z'))) {
            ++length;
        }
    } else if (line.starts_with(kNumber)) {
        length =
            line.substr(kNumber.size()).starts_with(kNumber) ? 2 * kNumber.size() : kNumber.size();
    }
    if (length == 0 || (length < line.size() && line[length] != ' ' && line[length] != '\t')) {
        return {{}, line};
    }
    return {line.substr(0, length), TrimSpaces(line.substr(length))};
}

// The label a 4s answer mark stands for.
int FourSLabel(std::string_view mark) {
    if (mark == "!") {
        return ids::kIdsFourSAnswer;
    }
    if (mark == "=") {
        return ids::kIdsFourSAccepted;
    }
    if (mark == "!=") {
        return ids::kIdsFourSNotAccepted;
    }
    if (mark == "/") {
        return ids::kIdsFourSComment;
    }
    if (mark == "^") {
        return ids::kIdsFourSSource;
    }
    if (mark == "@") {
        return ids::kIdsFourSAuthor;
    }
    return 0; // a header mark («##», «#EDITOR», «№»): no field of the question
}

} // namespace

// The fields of 4s lines with their marks turned into labels. List items («- …») of the
// question and the answer, the parts of duplets and blitz questions, are numbered.
std::string RenderFourSFields(std::string_view utf8, bool question) {
    std::vector<std::string> out;
    bool numbering = question;
    int item = 0;
    for (const std::string_view line : SplitLines(utf8)) {
        const FourSLine split = SplitFourS(line);
        if (!split.mark.empty()) {
            numbering = question || split.mark == "!";
            item = 0;
            const int label = FourSLabel(split.mark);
            if (split.mark == "?") {
                out.emplace_back(split.content);
            } else if (label == 0) {
                // Header lines that no question follows end up after the last answer.
                out.emplace_back(split.mark.starts_with('#') ? split.content : line);
            } else {
                std::string labelled(LoadString(label));
                if (!split.content.empty()) {
                    labelled += ' ';
                    labelled += split.content;
                }
                out.push_back(std::move(labelled));
            }
        } else if (numbering && (line.starts_with("- ") || line == "-")) {
            out.push_back(std::to_string(++item) + ". " + std::string(TrimSpaces(line.substr(1))));
        } else {
            out.emplace_back(line);
        }
    }
    return JoinTrimmed(out);
}

// 4s header lines without their marks; the number lines are shown in the heading.
std::string RenderFourSBlock(std::string_view utf8) {
    std::vector<std::string> out;
    for (const std::string_view line : SplitLines(utf8)) {
        const FourSLine split = SplitFourS(line);
        if (split.mark.starts_with("№")) {
            continue;
        }
        out.emplace_back(split.mark.starts_with('#') ? split.content : line);
    }
    return JoinTrimmed(out);
}

PackageScanner::Line PackageScanner::ClassifyFourS(std::uint32_t begin, std::uint32_t end) const {
    const char* base = m_text.data();
    Line line;
    Keys k(base + begin, base + end, m_scanEncoding == TextEncoding::Utf8 ? nullptr : &m_keys);
    Keys blank = k;
    blank.SkipSpaces();
    if (blank.AtEnd()) {
        line.kind = Kind::Blank;
        return line;
    }
    const char32_t mark = k.Peek();
    k.Next();
    switch (mark) {
    case '?':
        line.kind = Kind::Question;
        break;
    case '!':
        line.kind = Kind::Answer;
        if (k.Peek() == '=') {
            line.kind = Kind::AnswerPart;
            k.Next();
        }
        break;
    case '=':
    case '/':
    case '^':
    case '@':
        line.kind = Kind::AnswerPart;
        break;
    case '#':
        line.kind = Kind::Header;
        line.value = 1;
        while (k.Peek() == '#') {
            ++line.value;
            k.Next();
        }
        while (k.Peek() >= 'a' && k.Peek() <= 'z') { // ###LJ, #DATE, #EDITOR
            k.Next();
        }
        break;
    case kNumberSign:
        line.kind = Kind::QuestionNumber;
        if (k.Peek() == kNumberSign) {
            line.kind = Kind::CounterNumber;
            k.Next();
        }
        break;
    default:
        return line;
    }
    if (!k.AtEnd() && !IsSpaceKey(k.Peek())) {
        line.kind = Kind::Text;
        return line;
    }
    k.SkipSpaces();
    line.content = {static_cast<std::uint32_t>(k.Here() - base), TrimEnd(m_text, begin, end)};
    if (line.kind == Kind::CounterNumber && !k.TakeDigits(line.value)) {
        line.value = -1;
    }
    return line;
}

void PackageScanner::TakeFourS(const Line& line, std::uint32_t begin, std::uint32_t /*end*/) {
    switch (line.kind) {
    case Kind::Question: {
        const TextRange number = m_pendingNumber;
        StartQuestion(begin);
        m_pendingNumber = {};
        if (number.end > number.begin) {
            m_item.number = number; // «№ 0» names one question and leaves the count alone
        } else {
            m_item.counted = ++m_counter;
        }
        return;
    }
    case Kind::Answer:
        StartAnswer(begin);
        return;
    case Kind::AnswerPart:
        if (m_state == State::Question) {
            StartAnswer(begin);
        }
        return;
    case Kind::Header:
        if (line.value == 2) { // «## Тур 2»
            StartBlock(begin);
            StartTour(line.content, false);
        } else if (m_state == State::Question || m_state == State::Answer) {
            StartBlock(begin);
        }
        return;
    case Kind::QuestionNumber:
    case Kind::CounterNumber:
        StartBlock(begin);
        if (line.kind == Kind::QuestionNumber) {
            m_pendingNumber = line.content;
        } else if (line.value > 0) {
            m_counter = line.value - 1;
        }
        return;
    default:
        return;
    }
}

} // namespace halvestine
