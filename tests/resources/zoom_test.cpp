// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/zoom.h"

#include <gtest/gtest.h>

namespace halvestine {
namespace {

TEST(Zoom, StepsGoToTheNextSizeOfTheNormalSizesLadder) {
    const struct {
        int current;
        int normal;
        int direction;
        int expected;
    } cases[] = {
        // From the desktop's 9 points: 5, 7, 9, 14, 20, 31, 45, 68, 90.
        {9, 9, +1, 14},
        {14, 9, +1, 20},
        {20, 9, +1, 31}, // three steps: more than three times the normal size
        {31, 9, -1, 20},
        {9, 9, -1, 7},
        {7, 9, -1, 5},
        {5, 9, -1, 5}, // the smallest step stays
        {68, 9, +1, 90},
        {90, 9, +1, 90}, // the largest step stays
        // A size chosen in the font dialog goes on to the nearest step beyond it.
        {11, 9, +1, 14},
        {11, 9, -1, 9},
        {200, 9, -1, 90},
        {2, 9, +1, 5},
        // Another desktop, other steps.
        {10, 10, +1, 15},
        {15, 10, +1, 23},
        {23, 10, +1, 34},
        {1, 1, -1, 1},
        {1, 1, +1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomedPointSize(c.current, c.normal, c.direction), c.expected)
            << c.current << " from normal " << c.normal << " direction " << c.direction;
    }
}

TEST(Zoom, EveryStepUpAndBackDownReturnsToTheSameSize) {
    for (const int normal : {6, 8, 9, 10, 11, 12, 14, 16}) {
        int size = ZoomedPointSize(normal, normal, -1);
        size = ZoomedPointSize(size, normal, -1); // the smallest step
        for (std::size_t step = 1; step < ZoomPercents().size(); ++step) {
            const int up = ZoomedPointSize(size, normal, +1);
            ASSERT_GT(up, size) << normal;
            EXPECT_EQ(ZoomedPointSize(up, normal, -1), size) << normal << " at " << up;
            size = up;
        }
        EXPECT_EQ(ZoomedPointSize(size, normal, +1), size) << normal;
    }
}

} // namespace
} // namespace halvestine
