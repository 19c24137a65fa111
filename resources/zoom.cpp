// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/zoom.h"

#include <algorithm>
#include <cmath>

namespace halvestine {
namespace {

constexpr int kZoomPercents[] = {50, 75, 100, 150, 225, 340, 500, 750, 1000};

int StepSize(int normal, int percent) {
    return std::max(1, static_cast<int>(std::lround(normal * percent / 100.0)));
}

} // namespace

std::span<const int> ZoomPercents() {
    return kZoomPercents;
}

int ZoomedPointSize(int current, int normal, int direction) {
    int result = current;
    for (const int percent : kZoomPercents) {
        const int size = StepSize(normal, percent);
        if (direction > 0 && size > current) {
            return size;
        }
        if (direction < 0 && size < current) {
            result = size;
        }
    }
    return result;
}

} // namespace halvestine
