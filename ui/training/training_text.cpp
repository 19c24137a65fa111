// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/training_text.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <QDateTime>

namespace halvestine {

namespace {

// Turns timestamps and marks into words from the string table; both date functions share DayText
// and differ only in how they decide whether the year is written.
std::string DayText(std::int64_t when, bool withYear) {
    const QDate day = QDateTime::fromSecsSinceEpoch(when).date();
    // month() runs from 1 to 12, so December reads the January id + 11: the month ids must stay
    // consecutive, in calendar order.
    const std::string month(LoadString(ids::kIdsMonthJanuary + day.month() - 1));
    std::string text = std::to_string(day.day()) + ' ' + month;
    if (withYear) {
        text += ' ' + std::to_string(day.year());
    }
    return text;
}

} // namespace

std::string RussianDate(std::int64_t when, std::int64_t now) {
    // Calendar years are compared, not elapsed time: on 1 January, yesterday's date is already
    // written with its year.
    return DayText(when, QDateTime::fromSecsSinceEpoch(when).date().year() !=
                             QDateTime::fromSecsSinceEpoch(now).date().year());
}

std::string RussianFullDate(std::int64_t when) {
    return DayText(when, true);
}

std::string MarkName(Mark mark) {
    switch (mark) {
    case Mark::None:
        return std::string(LoadString(ids::kIdsMarkNone));
    case Mark::Taken:
        return std::string(LoadString(ids::kIdsMarkTaken));
    case Mark::NotTaken:
        return std::string(LoadString(ids::kIdsMarkNotTaken));
    case Mark::Disputed:
        return std::string(LoadString(ids::kIdsMarkDisputed));
    }
    return {};
}

} // namespace halvestine
