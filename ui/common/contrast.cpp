// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/contrast.h"

#include <algorithm>
#include <cmath>

namespace halvestine {
namespace {

// Undoes the sRGB transfer curve for one channel in 0 to 1. Dark values take the straight segment,
// the rest the power curve; 0 and 1 map to themselves.
double Channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha plays no part.
double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) +
           0.0722 * Channel(rgb.blueF());
}

QColor Blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](float a, float b) { return static_cast<float>(a + (b - a) * share); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

} // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. Black on white:
// 1.05 / 0.05 = 21.
double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& text, const QColor& background,
                  double ratio) {
    constexpr int kSteps = 20;
    // Step 0 tries `wanted` itself, so a readable colour comes back unchanged; each later step
    // moves 5% nearer to `text`.
    for (int step = 0; step <= kSteps; ++step) {
        const QColor colour = Blend(wanted, text, static_cast<double>(step) / kSteps);
        if (ContrastRatio(colour, background) >= ratio) {
            return colour;
        }
    }
    return text;
}

} // namespace halvestine
