// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QColor>

namespace halvestine {

// Text that must be read against its background at 4.5:1 at the least.
inline constexpr double kReadableContrast = 4.5;

// The contrast of two colours as the web's accessibility guidelines reckon it: 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second);

// `wanted` moved towards `text` just far enough to stand at `ratio` or more against
// `background`; `text` itself when even that is not enough.
QColor ReadableOn(const QColor& wanted, const QColor& text, const QColor& background,
                  double ratio = kReadableContrast);

} // namespace halvestine
