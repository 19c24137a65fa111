// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/players/fitted_column.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"
#include "ui/common/stress_marks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <climits>
#include <string_view>

namespace halvestine {
namespace {

// The smallest font the column takes; below it a text is not worth showing across a room.
constexpr int kSmallestPixels = 6;
// The share of the column's height all its pictures together may take.
constexpr double kPictureShare = 0.5;
constexpr int kHandoutBorder = 2;
// A word about the text (a picture not found) beside the text's size.
constexpr int kSmallPercent = 60;

// A text of the package as a label shows it: one line break between lines, no tabs.
QString ColumnText(std::string_view utf8) {
    QString text = ToQString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

// ColumnText trimmed, for a column with room for `room` more characters. Of a text of
// megabytes only a beginning is converted: a little more than the room, for the rest would
// be cut off anyway (four bytes make a character at most, one of two UTF-16 units).
QString TrimmedColumnText(std::string_view utf8, qsizetype room) {
    std::size_t start = 0;
    while (start < utf8.size() && (utf8[start] == ' ' || utf8[start] == '\t' ||
                                   utf8[start] == '\r' || utf8[start] == '\n')) {
        ++start;
    }
    std::size_t end = start + 4 * static_cast<std::size_t>(room + 2);
    if (end < utf8.size()) {
        // Not inside a character.
        while (end > start && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        QString beginning = ColumnText(utf8.substr(0, end)).trimmed();
        // Longer than the room, it is cut where the whole text would be.
        if (beginning.size() > room) {
            return beginning;
        }
    }
    return ColumnText(utf8).trimmed();
}

} // namespace

CFittedColumn::CFittedColumn(QWidget* parent) : QWidget(parent) {
}

void CFittedColumn::SetLargestShare(double share) {
    m_largestShare = share;
    Arrange();
}

void CFittedColumn::SetCentred(bool centred) {
    m_centred = centred;
    Arrange();
}

void CFittedColumn::Clear() {
    for (const Item& item : m_items) {
        delete item.label;
    }
    for (QFrame* frame : m_handouts) {
        delete frame;
    }
    m_items.clear();
    m_handouts.clear();
    m_textLeft = kLongestText;
}

void CFittedColumn::SetText(const QString& text) {
    Clear();
    if (!text.isEmpty()) {
        AddText(text, -1);
    }
    Arrange();
}

void CFittedColumn::SetSizingText(const QString& text) {
    if (text != m_sizingText) {
        m_sizingText = text;
        Arrange();
    }
}

void CFittedColumn::SetBlocks(const std::vector<MarkupBlock>& blocks,
                              const std::filesystem::path& pictureFolder) {
    Clear();
    AddBlocks(blocks, pictureFolder, -1);
    Arrange();
}

void CFittedColumn::AddBlocks(const std::vector<MarkupBlock>& blocks,
                              const std::filesystem::path& folder, int handout) {
    for (const MarkupBlock& block : blocks) {
        switch (block.kind) {
        case MarkupKind::Text: {
            if (m_textLeft <= 0) {
                break; // nothing more is shown
            }
            // Empty lines around a text would only take room from it.
            const QString text = TrimmedColumnText(block.text, m_textLeft);
            if (!text.isEmpty()) {
                AddText(text, handout);
            }
            break;
        }
        case MarkupKind::HostNote:
            // Meant for the reader alone, whoever hands it here.
            break;
        case MarkupKind::Handout: {
            auto* frame = new QFrame(this);
            frame->setObjectName(QStringLiteral("handout"));
            frame->setFrameShape(QFrame::Box);
            frame->setLineWidth(kHandoutBorder);
            frame->show();
            m_handouts.push_back(frame);
            const int index = static_cast<int>(m_handouts.size()) - 1;
            AddText(TableString(ids::kIdsHandoutTitle), index, true);
            AddBlocks(block.inner, folder, index);
            // Past the text budget nothing may have gone in: a frame never placed would keep
            // its first size and draw an empty box over the column's first lines.
            if (std::none_of(m_items.begin(), m_items.end(),
                             [index](const Item& item) { return item.handout == index; })) {
                delete frame;
                m_handouts.pop_back();
            }
            break;
        }
        case MarkupKind::Picture: {
            QPixmap picture;
            if (const auto file = FindPicture(folder, block.text)) {
                picture.load(QString::fromStdString(file->string()));
            }
            if (picture.isNull()) {
                AddText(ToQString(FormatString(ids::kIdsPictureMissing, block.text)), handout,
                        false, true);
                break;
            }
            auto* label = new QLabel(this);
            label->setObjectName(QStringLiteral("picture"));
            label->show();
            m_items.push_back({label, picture, handout, false, false});
            break;
        }
        }
    }
}

void CFittedColumn::AddText(const QString& text, int handout, bool title, bool small) {
    if (m_textLeft <= 0) {
        return;
    }
    QString shown = text;
    if (shown.size() > m_textLeft) {
        shown.truncate(shown.at(m_textLeft - 1).isHighSurrogate() ? m_textLeft - 1 : m_textLeft);
        shown += QChar(0x2026); // …
    }
    m_textLeft -= shown.size();
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("fittedText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(WithPlacedMarks(shown, font()));
    label->show();
    m_items.push_back({label, QPixmap(), handout, title, small});
}

void CFittedColumn::resizeEvent(QResizeEvent* /*event*/) {
    Arrange();
}

void CFittedColumn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Arrange();
    }
}

void CFittedColumn::Arrange() {
    m_fitted = 0;
    if (m_items.empty() || width() <= 0 || height() <= 0) {
        return;
    }
    // The largest font with which everything fits; the texts wrap anew at every size.
    int low = kSmallestPixels;
    int high = std::max(kSmallestPixels, static_cast<int>(height() * m_largestShare));
    int best = kSmallestPixels;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const Placed placed = Place(middle, false, 0);
        if (placed.fits && placed.height <= height()) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    const int top = m_centred ? std::max(0, (height() - Place(best, false, 0).height) / 2) : 0;
    Place(best, true, top);
    m_fitted = best;
}

CFittedColumn::Placed CFittedColumn::Place(int pixelSize, bool apply, int top) {
    QFont plain = font();
    plain.setPixelSize(pixelSize);
    QFont bold = plain;
    bold.setBold(true);
    QFont small = plain;
    small.setPixelSize(std::max(kSmallestPixels, pixelSize * kSmallPercent / 100));
    const QFontMetrics plainMetrics(plain, this);
    const QFontMetrics boldMetrics(bold, this);
    const QFontMetrics smallMetrics(small, this);
    const int gap = pixelSize / 2;
    const int inset = kHandoutBorder + std::max(2, pixelSize / 3);
    const Qt::Alignment across = m_centred ? Qt::AlignHCenter : Qt::AlignLeft;

    Placed placed;
    placed.fits = true;
    int y = top;
    int handout = -1;
    int handoutTop = 0;
    const auto closeHandout = [&] {
        if (handout < 0) {
            return;
        }
        y += inset - gap; // the frame's inner margin stands in for the gap
        if (apply) {
            m_handouts[static_cast<std::size_t>(handout)]->setGeometry(0, handoutTop, width(),
                                                                       y - handoutTop);
        }
        y += gap;
        handout = -1;
    };
    for (const Item& item : m_items) {
        if (item.handout != handout) {
            closeHandout();
            if (item.handout >= 0) {
                handout = item.handout;
                handoutTop = y;
                y += inset;
            }
        }
        const int left = item.handout >= 0 ? inset : 0;
        const int room = width() - 2 * left;
        if (room <= 0) {
            return {y, false};
        }
        QRect place;
        if (item.picture.isNull()) {
            const QFontMetrics& metrics =
                item.title ? boldMetrics : (item.small ? smallMetrics : plainMetrics);
            const auto measure = [&](const QString& text) {
                return metrics.boundingRect(QRect(0, 0, room, INT_MAX / 2),
                                            across | Qt::TextWordWrap, text);
            };
            QRect bounds = measure(item.label->text());
            if (!m_sizingText.isEmpty()) {
                bounds = bounds.united(measure(m_sizingText));
            }
            // A word wider than the column would be cut at its edge.
            placed.fits = placed.fits && bounds.width() <= room;
            place = QRect(left, y, room, bounds.height());
            if (apply) {
                item.label->setFont(item.title ? bold : (item.small ? small : plain));
                item.label->setAlignment(across | Qt::AlignTop);
            }
        } else {
            const QSize size = PictureSize(item.picture, room);
            place = QRect(left + (room - size.width()) / 2, y, size.width(), size.height());
            if (apply) {
                item.label->setPixmap(
                    item.picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
        }
        if (apply) {
            item.label->setGeometry(place);
        }
        y += place.height() + gap;
    }
    closeHandout();
    placed.height = y - gap - top;
    return placed;
}

QSize CFittedColumn::PictureSize(const QPixmap& picture, int width) const {
    const auto pictures = std::count_if(m_items.begin(), m_items.end(),
                                        [](const Item& item) { return !item.picture.isNull(); });
    const int tallest = static_cast<int>(height() * kPictureShare / static_cast<double>(pictures));
    return picture.size().scaled(QSize(width, std::max(1, tallest)), Qt::KeepAspectRatio);
}

} // namespace halvestine
