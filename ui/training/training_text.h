// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/training_record.h"

#include <cstdint>
#include <string>

namespace halvestine {

// A day as Russian writes it in a sentence, the month in the genitive: «22 декабря», with the
// year («22 декабря 2025») when it is not the year of `now`. Both in seconds since 1970, shown
// in the local time.
std::string RussianDate(std::int64_t when, std::int64_t now);
// The same always with its year («22 декабря 2026»): a sheet is read years after.
std::string RussianFullDate(std::int64_t when);

// «взят», «не взят», «спорный»; «—» for none.
std::string MarkName(Mark mark);

} // namespace halvestine
