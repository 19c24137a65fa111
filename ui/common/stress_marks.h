// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QRectF>
#include <QString>

class QFont;
class QTextLayout;
class QTextDocument;

namespace halvestine {

// Packages mark stress with a combining acute after the vowel. A font without anchors for
// the mark over Cyrillic letters (DejaVu Sans is one) has Qt place the mark by its own
// reckoning, which lifts it a whole line or more off its letter. Behind a zero-width joiner
// the mark keeps the place the font draws it in, right over the letter before it.

// Where the glyphs of `c` stand in the laid-out text `layout`: the runs of its character at
// `index`, which hold the whole cluster of a letter and its mark, less the other glyphs.
QRectF GlyphBounds(const QTextLayout& layout, int index, QChar c);

// Whether `font` lifts a combining acute off the letter it follows; asked once a face.
bool MisplacesCombiningMarks(const QFont& font);

// The text as `font` draws its marks over their letters: with a joiner before each
// combining mark where the font needs one, without one where it does not.
QString WithPlacedMarks(QString text, const QFont& font);

// The same for a document already filled, keeping its formats: after its font changed.
void PlaceMarks(QTextDocument& document, const QFont& font);

// A text shown with WithPlacedMarks as it was written: without the joiners before marks.
QString WithoutMarkJoiners(QString text);

} // namespace halvestine
