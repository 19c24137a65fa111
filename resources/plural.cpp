// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/plural.h"

namespace halvestine {

PluralForm RussianPluralForm(long long count) {
    // Read as unsigned so that the lowest count has a magnitude too.
    const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                                   : static_cast<unsigned long long>(count);
    const unsigned long long lastTwo = magnitude % 100;
    const unsigned long long last = magnitude % 10;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return PluralForm::Many;
    }
    if (last == 1) {
        return PluralForm::One;
    }
    if (last >= 2 && last <= 4) {
        return PluralForm::Few;
    }
    return PluralForm::Many;
}

int PluralStringId(const PluralIds& ids, long long count) {
    switch (RussianPluralForm(count)) {
    case PluralForm::One:
        return ids.one;
    case PluralForm::Few:
        return ids.few;
    case PluralForm::Many:
        break;
    }
    return ids.many;
}

} // namespace halvestine
