// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/reader_markup.h"

#include "core/question_markup.h"
#include "resources/heading_words.h"
#include "resources/resource_ids.h"
#include "ui/common/contrast.h"
#include "ui/common/field_labels.h"
#include "ui/common/qt_text.h"
#include "ui/common/stress_marks.h"
#include "ui/main_window/pane_text.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace halvestine {
namespace {

// The block property that marks the lines of one handout: its number from 1.
constexpr int kHandoutProperty = QTextFormat::UserProperty + 1;
constexpr int kPictureMargin = 8;

bool StandsApart(const MarkupBlock& block) {
    return block.kind == MarkupKind::Handout || block.kind == MarkupKind::Picture;
}

QString TrimmedStart(QString text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) {
        ++start;
    }
    return text.mid(start);
}

QString TrimmedEnd(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    return text;
}

// Writes the blocks of one text into a document, one piece after another.
class Writer {
public:
    Writer(QTextCursor& cursor, const QPalette& colours, const QFont& font,
           std::filesystem::path pictureFolder)
        : m_cursor(cursor), m_font(font), m_pictureFolder(std::move(pictureFolder)) {
        m_note.setFontItalic(true);
        // Set apart in grey, yet as readable as the text around it.
        m_note.setForeground(ReadableOn(colours.color(QPalette::Disabled, QPalette::Text),
                                        colours.color(QPalette::Text),
                                        colours.color(QPalette::Base)));
        m_title.setFontWeight(QFont::Bold);
        m_missing = m_note;
        // Relative to the pane's font, so that it follows the zoom.
        m_missing.setProperty(QTextFormat::FontSizeAdjustment, -1);
        m_handoutShade = colours.color(QPalette::AlternateBase);
    }

    // Pieces of text and notes run on as written; a handout or picture takes lines of its
    // own, so the line breaks around it are the writer's.
    void Write(const std::vector<MarkupBlock>& blocks, const QTextBlockFormat& lines) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const MarkupBlock& block = blocks[i];
            if (block.kind == MarkupKind::Handout) {
                WriteHandout(block);
                continue;
            }
            const bool apart = StandsApart(block);
            QString text = ToQString(block.source);
            if (apart || (i > 0 && StandsApart(blocks[i - 1]))) {
                text = TrimmedStart(text);
            }
            if (apart || (i + 1 < blocks.size() && StandsApart(blocks[i + 1]))) {
                text = TrimmedEnd(text);
            }
            if (apart) {
                BeginLine(lines);
            }
            if (block.kind == MarkupKind::Picture) {
                WritePicture(block, lines);
                m_breakPending = true;
                continue;
            }
            Insert(text, block.kind == MarkupKind::HostNote ? m_note : m_plain, lines);
            m_breakPending = apart;
        }
    }

    const QTextBlockFormat& PlainLines() const { return m_plainLines; }

private:
    void Insert(const QString& text, const QTextCharFormat& format, const QTextBlockFormat& lines) {
        if (text.isEmpty()) {
            return;
        }
        if (m_breakPending) {
            m_cursor.insertBlock(lines, m_plain);
            m_breakPending = false;
        }
        m_cursor.insertText(WithPlacedMarks(text, m_font), format);
    }

    void BeginLine(const QTextBlockFormat& lines) {
        if (!m_cursor.atBlockStart() || m_breakPending) {
            m_cursor.insertBlock(lines, m_plain);
        }
        m_breakPending = false;
    }

    // The picture itself where the package has it, else a small line that it is missing.
    void WritePicture(const MarkupBlock& picture, const QTextBlockFormat& lines) {
        if (const auto file = FindPicture(m_pictureFolder, picture.text)) {
            const QImage image(QString::fromStdString(file->string()));
            if (!image.isNull()) {
                const QUrl name(QStringLiteral("picture:%1").arg(++m_pictures));
                m_cursor.document()->addResource(QTextDocument::ImageResource, name, image);
                QTextImageFormat format;
                format.setName(name.toString());
                m_cursor.insertImage(format);
                return;
            }
        }
        Insert(ToQString(FormatString(ids::kIdsPictureMissing, picture.text)), m_missing, lines);
    }

    void WriteHandout(const MarkupBlock& handout) {
        BeginLine(m_plainLines);
        QTextBlockFormat lines;
        lines.setProperty(kHandoutProperty, ++m_handouts);
        lines.setBackground(m_handoutShade);
        m_cursor.setBlockFormat(lines);
        m_cursor.insertText(TableString(ids::kIdsHandoutTitle), m_title);
        // The handout's own text begins under its title; what follows it, under it.
        m_breakPending = true;
        Write(handout.inner, lines);
        m_breakPending = true;
    }

    QTextCursor& m_cursor;
    QFont m_font;
    QTextCharFormat m_plain;
    QTextCharFormat m_note;
    QTextCharFormat m_title;
    QTextCharFormat m_missing;
    std::filesystem::path m_pictureFolder;
    int m_pictures = 0;
    QTextBlockFormat m_plainLines;
    QColor m_handoutShade;
    int m_handouts = 0;
    bool m_breakPending = false;
};

// Whether a line of UTF-8 text holds more characters than `limit`.
bool HasLineLongerThan(std::string_view text, qsizetype limit) {
    qsizetype length = 0;
    for (const char c : text) {
        if (c == '\n') {
            length = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++length > limit) {
            return true; // a continuation byte is no character of its own
        }
    }
    return false;
}

// The question's heading and the labels of the fields in bold; the sources and the authors
// smaller and quieter, as a reader skims them.
void EmphasiseFields(QPlainTextEdit& pane) {
    static const QRegularExpression field = FieldStart(kShownFieldLabels);
    static const QRegularExpression quietField = FieldStart(kReaderFieldLabels);
    static const QRegularExpression heading(
        QStringLiteral("^\\s*%1\\s*[0-9]*[^\\n]{0,40}[.:]?\\s*$")
            .arg(QRegularExpression::escape(ToQString(kDefaultQuestionWord))),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat quiet;
    quiet.setProperty(QTextFormat::FontSizeAdjustment, -1);
    const QPalette colours = pane.palette();
    quiet.setForeground(ReadableOn(colours.color(QPalette::Disabled, QPalette::Text),
                                   colours.color(QPalette::Text), colours.color(QPalette::Base)));
    QTextCursor cursor(pane.document());
    bool quieted = false;
    // A question has one heading, its first: a later line that opens with the word («вопрос
    // задан верно?») is the question's own text.
    bool headingSeen = false;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const auto select = [&](int from, int length) {
            cursor.setPosition(block.position() + from);
            cursor.setPosition(block.position() + from + length, QTextCursor::KeepAnchor);
        };
        QRegularExpressionMatch match = quietField.match(text);
        if (match.hasMatch()) {
            quieted = true;
        } else if ((match = field.match(text)).hasMatch()) {
            quieted = false;
        }
        if (quieted) {
            select(0, static_cast<int>(text.size()));
            cursor.mergeCharFormat(quiet);
        }
        if (match.hasMatch()) {
            select(static_cast<int>(match.capturedStart(1)),
                   static_cast<int>(match.capturedLength(1)));
            cursor.mergeCharFormat(bold);
        } else if (!headingSeen && heading.match(text).hasMatch()) {
            headingSeen = true;
            select(0, static_cast<int>(text.size()));
            cursor.mergeCharFormat(bold);
        }
    }
}

} // namespace

void ShowReaderText(QPlainTextEdit& pane, const std::string& text,
                    const std::filesystem::path& pictureFolder) {
    std::vector<MarkupBlock> blocks = SplitMarkup(text, Audience::Reader);
    const bool plain = std::all_of(blocks.begin(), blocks.end(), [](const MarkupBlock& block) {
        return block.kind == MarkupKind::Text;
    });
    // A line too long to lay out at once is shown cut into blocks, without the markup's
    // formats: no real question has one, and the window must stay responsive.
    const bool hugeLine = std::any_of(blocks.begin(), blocks.end(), [](const MarkupBlock& block) {
        return HasLineLongerThan(block.source, kDisplayBlockLength);
    });
    if (plain || hugeLine) {
        blocks = {}; // copies of the whole text, given back before the pane takes its own
        SetPaneText(pane, ToQString(text));
        if (!hugeLine) {
            EmphasiseFields(pane);
        }
        return;
    }
    pane.clear();
    QTextCursor cursor(pane.document());
    Writer writer(cursor, pane.palette(), pane.font(), pictureFolder);
    writer.Write(blocks, writer.PlainLines());
    EmphasiseFields(pane);
    pane.moveCursor(QTextCursor::Start);
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->minimum());
}

CPanePictures::CPanePictures(QPlainTextEdit& pane) : QObject(&pane), m_pane(pane) {
    pane.document()->documentLayout()->registerHandler(QTextFormat::ImageObject, this);
}

QSizeF CPanePictures::intrinsicSize(QTextDocument* document, int /*position*/,
                                    const QTextFormat& format) {
    const QImage image =
        document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
            .value<QImage>();
    if (image.isNull()) {
        return {};
    }
    // As wide as the pane at most, and never so tall that the text around it leaves the pane.
    const QSize room(std::max(1, m_pane.viewport()->width() - 2 * kPictureMargin),
                     std::max(1, m_pane.viewport()->height() * 2 / 3));
    QSize size = image.size();
    if (size.width() > room.width() || size.height() > room.height()) {
        size = size.scaled(room, Qt::KeepAspectRatio);
    }
    return QSizeF(size);
}

void CPanePictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                               int /*position*/, const QTextFormat& format) {
    const QImage image =
        document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
            .value<QImage>();
    painter->drawImage(rect, image);
}

CHandoutFrames::CHandoutFrames(QPlainTextEdit& pane)
    : QObject(&pane), m_pane(pane), m_viewport(pane.viewport()) {
    m_viewport->installEventFilter(this);
}

bool CHandoutFrames::eventFilter(QObject* watched, QEvent* event) {
    // Drawn before the pane paints: the text and the selection go over the frame. The type
    // is asked first, for the viewport's last events come while the pane is destroyed.
    if (event->type() == QEvent::Paint && watched == m_viewport) {
        Draw();
    }
    return false;
}

void CHandoutFrames::Draw() {
    QWidget* viewport = m_pane.viewport();
    QPainter painter(viewport);
    painter.setPen(m_pane.palette().color(QPalette::Mid));
    const int right = viewport->width() - 2;
    QTextBlock block = m_pane.document()->begin();
    while (block.isValid()) {
        const QVariant handout = block.blockFormat().property(kHandoutProperty);
        if (!handout.isValid()) {
            block = block.next();
            continue;
        }
        QTextBlock last = block;
        while (last.next().isValid() &&
               last.next().blockFormat().property(kHandoutProperty) == handout) {
            last = last.next();
        }
        QTextCursor first(block);
        QTextCursor end(last);
        end.movePosition(QTextCursor::EndOfBlock);
        const int top = m_pane.cursorRect(first).top() - 2;
        const int bottom = m_pane.cursorRect(end).bottom() + 2;
        if (bottom >= 0 && top <= viewport->height()) {
            painter.drawRect(QRect(QPoint(1, top), QPoint(right, bottom)));
        }
        block = last.next();
    }
}

} // namespace halvestine
