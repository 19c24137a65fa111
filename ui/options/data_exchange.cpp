// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/options/data_exchange.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/message_box.h"

#include <QCheckBox>
#include <QLineEdit>

#include <charconv>
#include <limits>

namespace halvestine {
namespace {

// Moves values between a settings page's controls and its variables, one control per call, in the
// direction fixed when the DataExchange is made. Filling writes the variables into the controls,
// and taking reads them back. A number box that does not parse sets a shared failure flag, after
// which the remaining calls return at once, so values earlier in the order are taken and later
// ones keep what they had. ParseWholeNumber does the strict reading of number boxes. A null
// control is skipped without counting as a failure.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

Qt::CheckState ToCheckState(int value) {
    switch (value) {
    case 0:
        return Qt::Unchecked;
    case 1:
        return Qt::Checked;
    default:
        return Qt::PartiallyChecked;
    }
}

} // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    std::string_view number = text.substr(begin, end - begin);
    bool negative = false;
    // One sign at most is taken off: in "--5" the second one fails the digit test. A sign alone
    // leaves nothing and is refused just below.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (number.empty()) {
        return std::nullopt;
    }
    // Blanks inside, as in "1 2", and letters after digits, as in "12a", end here; from_chars
    // alone would stop at them and report success.
    for (const char c : number) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Read as an unsigned magnitude so that the most negative int is still accepted.
    unsigned long long magnitude = 0;
    const auto [rest, error] =
        std::from_chars(number.data(), number.data() + number.size(), magnitude);
    // With digits only, what can still go wrong is a number too long for 64 bits.
    if (error != std::errc() || rest != number.data() + number.size()) {
        return std::nullopt;
    }
    // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is not.
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(std::numeric_limits<int>::max()) + 1
                 : static_cast<unsigned long long>(std::numeric_limits<int>::max());
    if (magnitude > limit) {
        return std::nullopt;
    }
    if (negative) {
        // Negated in the wider type, since 2147483648 does not fit an int before its sign is put
        // back.
        return static_cast<int>(-static_cast<long long>(magnitude));
    }
    return static_cast<int>(magnitude);
}

DataExchange::DataExchange(bool take, QWidget* owner, MessageBoxes& messages)
    : m_take(take), m_owner(owner), m_messages(messages) {
}

void DataExchange::Switch(QCheckBox* box, int& value) {
    if (m_failed || box == nullptr) {
        return;
    }
    if (m_take) {
        switch (box->checkState()) {
        case Qt::Unchecked:
            value = 0;
            break;
        case Qt::Checked:
            value = 1;
            break;
        case Qt::PartiallyChecked:
            value = 2; // a stored 2 that the user has not clicked away
            break;
        }
        return;
    }
    // A value outside 0 to 2 is set to 0 in the caller's variable as well, not just in the box.
    if (value < 0 || value > 2) {
        value = 0;
    }
    // The third state is allowed only for a stored 2, so other boxes go between off and on when
    // clicked.
    box->setTristate(value == 2);
    box->setCheckState(ToCheckState(value));
}

void DataExchange::Number(QLineEdit* box, int& value) {
    if (m_failed || box == nullptr) {
        return;
    }
    if (!m_take) {
        box->setText(QString::number(value));
        return;
    }
    const std::optional<int> number = ParseWholeNumber(box->text().toStdString());
    if (number) {
        value = *number;
        return;
    }
    // The variable keeps its former number. The box gets the focus with its text selected, ready
    // to be typed over.
    m_failed = true;
    m_messages.Show(m_owner, std::string(LoadString(ids::kIdsEnterInteger)), MessageIcon::Warning);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void DataExchange::Text(QLineEdit* box, std::string& value) {
    if (m_failed || box == nullptr) {
        return;
    }
    // Needed in both directions: as the text to show, and when taking as the measure of whether
    // the user changed the box.
    const QString shownText = QString::fromStdString(value);
    if (!m_take) {
        box->setText(shownText);
        return;
    }
    // A stored path that is not valid UTF-8 cannot be shown exactly; while its box still
    // shows it as it was, keep the stored bytes rather than the box's approximation.
    if (box->text() != shownText) {
        value = box->text().toStdString();
    }
}

} // namespace halvestine
