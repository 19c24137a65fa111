// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_markup.h"

#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <vector>

class QFrame;
class QLabel;

namespace halvestine {

// Text read from across a room: blocks of text, handouts and pictures in one column, all
// in one font, the largest with which the whole column fits the widget, so that nothing is
// ever clipped. A text is a word-wrapping QLabel named "fittedText", a handout a QFrame
// named "handout" with its title, a picture a QLabel named "picture".
class CFittedColumn : public QWidget {
    Q_OBJECT
public:
    explicit CFittedColumn(QWidget* parent = nullptr);

    // What the column shows; the pictures named are looked for in `pictureFolder`, and for a
    // picture whose file is not there a small line says so.
    void SetBlocks(const std::vector<MarkupBlock>& blocks,
                   const std::filesystem::path& pictureFolder = {});
    // One plain text; an empty text leaves the column empty.
    void SetText(const QString& text);
    // A text the font must fit as well as the one shown: a text that keeps changing (a count)
    // keeps one size when this is the widest it can become. Empty: the text shown alone.
    void SetSizingText(const QString& text);
    // The largest font as a share of the column's height (one line of a short text).
    void SetLargestShare(double share);
    // Centres the column's lines across and down; otherwise they start at the top left.
    void SetCentred(bool centred);
    // The font's size in pixels as the column fits its texts now; 0 while it shows none.
    int FittedPixelSize() const { return m_fitted; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Item {
        QLabel* label;
        QPixmap picture; // null for a text
        int handout;     // index into m_handouts, or -1
        bool title;      // a handout's title, in bold
        bool small;      // a word about the text rather than the text: smaller
    };
    struct Placed {
        int height = 0;
        bool fits = false;
    };

    void Clear();
    void AddText(const QString& text, int handout, bool title = false, bool small = false);
    void AddBlocks(const std::vector<MarkupBlock>& blocks, const std::filesystem::path& folder,
                   int handout);
    void Arrange();
    // Lays the column out from `top` down in fonts of `pixelSize`; with `apply` it moves the
    // widgets there.
    Placed Place(int pixelSize, bool apply, int top);
    QSize PictureSize(const QPixmap& picture, int width) const;

    std::vector<Item> m_items;
    std::vector<QFrame*> m_handouts;
    // Characters of text still to be shown: a column is read across a room, and measuring a
    // text of megabytes for every font tried would stall the window.
    qsizetype m_textLeft = kLongestText;
    static constexpr qsizetype kLongestText = 4000;
    QString m_sizingText;
    double m_largestShare = 0.2;
    bool m_centred = false;
    int m_fitted = 0;
};

} // namespace halvestine
