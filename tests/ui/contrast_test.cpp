// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/contrast.h"

#include <gtest/gtest.h>

namespace halvestine {
namespace {

TEST(Contrast, RatiosAreThoseOfTheGuidelines) {
    const struct {
        QRgb first, second;
        double ratio;
    } cases[] = {
        {0x000000, 0xffffff, 21.0}, {0xffffff, 0x000000, 21.0}, {0x777777, 0x777777, 1.0},
        {0xc2c2c2, 0xffffff, 1.78}, {0x767676, 0xffffff, 4.54},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(QColor(c.first), QColor(c.second)), c.ratio, 0.01)
            << std::hex << c.first << " on " << c.second;
    }
}

TEST(Contrast, AGreyTooPaleIsDarkenedJustEnoughAndADarkOneKept) {
    const QColor white(QRgb{0xffffff});
    const QColor black(QRgb{0x000000});
    const QColor pale = ReadableOn(QColor(QRgb{0xc2c2c2}), black, white);
    EXPECT_GE(ContrastRatio(pale, white), kReadableContrast);
    EXPECT_LT(ContrastRatio(pale, white), 6.0); // still grey, set apart from the text
    EXPECT_EQ(ReadableOn(QColor(QRgb{0x555555}), black, white), QColor(QRgb{0x555555}));
    // On a dark background the grey goes towards the light text.
    const QColor onDark = ReadableOn(QColor(QRgb{0x505050}), white, QColor(QRgb{0x202020}));
    EXPECT_GE(ContrastRatio(onDark, QColor(QRgb{0x202020})), kReadableContrast);
    // Nothing reaches the ratio: the text's own colour.
    EXPECT_EQ(ReadableOn(QColor(QRgb{0x808080}), QColor(QRgb{0x808080}), QColor(QRgb{0x808080})),
              QColor(QRgb{0x808080}));
}

} // namespace
} // namespace halvestine
