// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/artwork.h"

#include "resources/bars.h"

#include <QString>

#include <array>

namespace halvestine {
namespace {

// One file per image, in the order of the toolbar's image indexes.
constexpr std::array<const char*, 9> kToolbarImages = {
    "toolbar_0_open",   "toolbar_1_previous", "toolbar_2_next",
    "toolbar_3_answer", "toolbar_4_cut",      "toolbar_5_copy",
    "toolbar_6_paste",  "toolbar_7_options",  "toolbar_8_about",
};

QString ImagePath(const char* name) {
    return QStringLiteral(":/images/%1.xpm").arg(QLatin1String(name));
}

} // namespace

QPixmap ToolbarImage(int index) {
    if (index < 0 || index >= static_cast<int>(kToolbarImages.size())) {
        return {};
    }
    QPixmap image(ImagePath(kToolbarImages[static_cast<std::size_t>(index)]));
    if (image.size() != QSize(kToolbarImageWidth, kToolbarImageHeight)) {
        return {};
    }
    return image;
}

QIcon MainFrameIcon() {
    QIcon icon;
    icon.addFile(ImagePath("icon_16"), QSize(16, 16));
    icon.addFile(ImagePath("icon_32"), QSize(32, 32));
    return icon;
}

} // namespace halvestine
