// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

namespace halvestine {

// The three forms a Russian noun takes after a number: «1 вопрос», «2 вопроса», «5 вопросов».
enum class PluralForm { One, Few, Many };

// The form for `count`: One after 1, 21, 101 …; Few after 2–4, 22–24 …; Many after 0, 5–20,
// 111 … (the last two digits decide between 11–14 and the rest).
PluralForm RussianPluralForm(long long count);

// The strings of one counted text, one whole sentence for each form.
struct PluralIds {
    int one;
    int few;
    int many;
};

// The string of `ids` that fits `count`.
int PluralStringId(const PluralIds& ids, long long count);

} // namespace halvestine
