// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_lookup.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <optional>
#include <vector>

namespace halvestine {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits without the zeros before them, so that «07» and «7» are one number.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    return digits;
}

// The words of the typed text: runs of digits apart; a slash stands between two of them.
struct Reference {
    std::optional<std::string> tour;
    std::string number;
};

std::optional<Reference> Parse(std::string_view typed) {
    std::vector<std::string_view> words;
    int slashes = 0;
    std::size_t i = 0;
    while (i < typed.size()) {
        const char c = typed[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '/') {
            // A slash only between two numbers.
            if (words.size() != 1 || ++slashes > 1) {
                return std::nullopt;
            }
            ++i;
        } else if (IsDigit(c)) {
            const std::size_t begin = i;
            while (i < typed.size() && IsDigit(typed[i])) {
                ++i;
            }
            words.push_back(typed.substr(begin, i - begin));
        } else {
            return std::nullopt;
        }
    }
    if (words.empty() || words.size() > 2 || (slashes == 1 && words.size() != 2)) {
        return std::nullopt;
    }
    Reference reference;
    reference.number = std::string(WithoutLeadingZeros(words.back()));
    if (words.size() == 2) {
        reference.tour = std::string(WithoutLeadingZeros(words.front()));
    }
    return reference;
}

// The number as written, compared as typed numbers are: without a dot after it or zeros
// before it.
std::string_view Comparable(std::string_view written) {
    while (!written.empty() && (IsBlank(written.back()) || written.back() == '.')) {
        written.remove_suffix(1);
    }
    while (!written.empty() && IsBlank(written.front())) {
        written.remove_prefix(1);
    }
    return WithoutLeadingZeros(written);
}

// A tour's number from 1, or 0 when it is beyond any count a package can have.
int TourNumber(const std::string& digits) {
    return digits.size() > 9 ? 0 : std::stoi(digits);
}

QuestionLookup Fail(std::string message) {
    return {-1, std::move(message)};
}

} // namespace

QuestionLookup FindQuestion(const CQuestionList& list, std::string_view typed) {
    const std::optional<Reference> reference = Parse(typed);
    if (!reference) {
        return Fail(FormatString(ids::kIdsGoToNonsense, std::string(typed)));
    }
    const int count = list.GetCount();
    int tour = -1; // from 0
    if (reference->tour) {
        const int tours = list.GetTourCount();
        if (tours == 0) {
            return Fail(std::string(LoadString(ids::kIdsGoToNoTours)));
        }
        const int number = TourNumber(*reference->tour);
        if (number < 1 || number > tours) {
            return Fail(FormatString(ids::kIdsGoToNoTour, *reference->tour, tours));
        }
        tour = number - 1;
    }
    const int currentTour = list.GetTourOf(list.GetPosition());
    int first = -1;
    for (int index = 0; index < count; ++index) {
        if (reference->tour && list.GetTourOf(index) != tour) {
            continue;
        }
        if (Comparable(list.GetNumber(index)) != reference->number) {
            continue;
        }
        if (reference->tour || list.GetTourOf(index) == currentTour) {
            return {index, {}};
        }
        if (first < 0) {
            first = index;
        }
    }
    if (first >= 0) {
        return {first, {}};
    }
    if (reference->tour) {
        return Fail(
            FormatString(ids::kIdsGoToNoQuestionInTour, *reference->tour, reference->number));
    }
    return Fail(FormatString(ids::kIdsGoToNoQuestion, reference->number));
}

} // namespace halvestine
