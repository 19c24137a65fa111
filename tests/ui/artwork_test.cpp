// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/bars.h"
#include "ui/common/artwork.h"

#include <QColor>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <array>

namespace halvestine {
namespace {

// The sixteen colours of a 16-colour bitmap.
const QSet<QRgb>& StandardColours() {
    // qRgb sets alpha to 255, so these values match only fully opaque pixels.
    static const QSet<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colours;
}

// Opaque colours of an image; fully transparent pixels are the button face showing through.
QSet<QRgb> OpaqueColours(const QImage& image) {
    QSet<QRgb> colours;
    // One known format lets pixels of images from different sources be compared as plain ARGB
    // values.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                colours.insert(pixel);
            } else {
                // A failure here is recorded against the calling test, but the scan goes on and
                // the pixel's colour is left out of the set.
                EXPECT_EQ(qAlpha(pixel), 0) << "pixel " << x << "," << y << " half transparent";
            }
        }
    }
    return colours;
}

TEST(ToolbarImage, EveryImageOfTheToolbarIs16By15In16ColoursAndDistinct) {
    std::vector<QImage> images;
    for (const ToolbarButtonEntry& place : MainToolbar()) {
        // Entries without a command are passed over, so the count at the end is of commands, not
        // of toolbar entries.
        if (place.command == 0) {
            continue;
        }
        SCOPED_TRACE(place.image);
        const QPixmap pixmap = ToolbarImage(place.image);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(kToolbarImageWidth, kToolbarImageHeight));
        const QSet<QRgb> colours = OpaqueColours(pixmap.toImage());
        // An empty set is a subset of any other, so a wholly transparent picture would pass the
        // next check without this one.
        EXPECT_GE(colours.size(), 1);
        EXPECT_TRUE(StandardColours().contains(colours)) << "a colour outside the 16";
        // Comparing with the earlier pictures covers each pair once: nine pictures make 36
        // comparisons.
        for (const QImage& other : images) {
            EXPECT_NE(other, pixmap.toImage()) << "two buttons share one picture";
        }
        images.push_back(pixmap.toImage());
    }
    EXPECT_EQ(images.size(), 9u);
}

TEST(ToolbarImage, IndexesOutsideTheBitmapGiveNoImage) {
    EXPECT_TRUE(ToolbarImage(-1).isNull());
    // Nine pictures have the indexes 0 to 8, so 9 is the first one past the end.
    EXPECT_TRUE(ToolbarImage(9).isNull());
}

// Each picture carries the colour its description names, so a swapped image shows.
TEST(ToolbarImage, ImagesCarryTheColoursTheyAreDescribedBy) {
    struct Case {
        int image;
        QRgb colour;
        const char* what;
    };
    // Picture 4 has no row. Pictures 1 and 2 share a colour, as do 0 and 8, so this table cannot
    // notice a swap within those pairs; the mirror test below settles the arrows.
    const Case cases[] = {
        {0, qRgb(255, 255, 0), "yellow folder"},   {1, qRgb(0, 128, 0), "green arrow left"},
        {2, qRgb(0, 128, 0), "green arrow right"}, {3, qRgb(128, 0, 0), "dark red mark"},
        {5, qRgb(255, 255, 255), "white pages"},   {6, qRgb(128, 128, 0), "clipboard"},
        {7, qRgb(255, 0, 0), "drawn line"},        {8, qRgb(255, 255, 0), "yellow question mark"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(OpaqueColours(ToolbarImage(c.image).toImage()).contains(c.colour)) << c.what;
    }
    // The green of the two arrows must be missing from the mark.
    EXPECT_FALSE(OpaqueColours(ToolbarImage(3).toImage()).contains(qRgb(0, 128, 0)));
}

TEST(ToolbarImage, TheTwoArrowsAreMirrorImages) {
    const QImage left = ToolbarImage(1).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage right = ToolbarImage(2).toImage().convertToFormat(QImage::Format_ARGB32);
    // Flips left to right only. This would also hold if the two arrows were swapped, which is why
    // the tip is looked for next.
    EXPECT_EQ(left.mirrored(true, false), right);
    // An arrow pointing left has its tip, the leftmost opaque pixel, at mid height.
    int tipX = left.width();
    int tipY = -1;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            // The strict comparison keeps the topmost of several pixels in the same column. The
            // search starts at the image width, so the first opaque pixel found always replaces
            // it.
            if (qAlpha(left.pixel(x, y)) == 255 && x < tipX) {
                tipX = x;
                tipY = y;
            }
        }
    }
    // For a picture 16 wide and 15 high the tip must lie in columns 0 to 3 and, as 15 / 2 gives 7,
    // in rows 6 to 8.
    EXPECT_LT(tipX, left.width() / 4);
    EXPECT_NEAR(tipY, left.height() / 2, 1);
}

TEST(MainFrameIcon, HasAWhitePageAt16And32Pixels) {
    const QIcon icon = MainFrameIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 32}) {
        SCOPED_TRACE(side);
        // Both sizes must be in the icon itself: a 16-pixel picture scaled down from a larger one
        // could bring in blended colours.
        EXPECT_TRUE(sizes.contains(QSize(side, side)));
        const QImage image =
            icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(side, side));
        const QSet<QRgb> colours = OpaqueColours(image);
        EXPECT_TRUE(StandardColours().contains(colours));
        // White pixels are opaque too, so they are counted in both totals. The check below asks
        // for more than half: of 200 opaque pixels at least 101 must be white.
        int white = 0;
        int opaque = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                opaque += qAlpha(image.pixel(x, y)) == 255;
                white += image.pixel(x, y) == qRgb(255, 255, 255);
            }
        }
        // Mostly page, with dark lines of text on it.
        EXPECT_GT(white * 2, opaque);
        EXPECT_TRUE(colours.contains(qRgb(0, 0, 0)));
    }
}

} // namespace
} // namespace halvestine
