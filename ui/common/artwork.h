// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QIcon>
#include <QPixmap>

namespace halvestine {

// Image `index` of the toolbar's bitmap (16 by 15 pixels, 16 colours, transparent where the
// button face shows through); a null pixmap for an index the bitmap does not have.
QPixmap ToolbarImage(int index);

// The window icon: a white page with lines of text, at 16 and 32 pixels.
QIcon MainFrameIcon();

} // namespace halvestine
