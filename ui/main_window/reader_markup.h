// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QObject>
#include <QTextObjectInterface>

#include <filesystem>
#include <string>

class QPlainTextEdit;

namespace halvestine {

// Fills a pane of the reader's window with a question or an answer. Notes to the reader or
// host stay as written, set apart in grey italics; a handout stands on lines of its own
// under the title «Раздаточный материал», shaded and framed by CHandoutFrames. A text
// without markup is set as it is.
// A picture is shown scaled to the pane's width when its file lies in `pictureFolder`;
// otherwise a small line says it was not found.
void ShowReaderText(QPlainTextEdit& pane, const std::string& text,
                    const std::filesystem::path& pictureFolder = {});

// Draws the frames around the handouts that ShowReaderText put into a pane, under the
// pane's text. Made once for each pane, which owns it.
class CHandoutFrames : public QObject {
public:
    explicit CHandoutFrames(QPlainTextEdit& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw();

    QPlainTextEdit& m_pane;
    QObject* m_viewport;
};

// Draws the pictures ShowReaderText put into a pane, scaled to the pane's width: a plain
// text pane draws none by itself. Made once for each pane, which owns it.
class CPanePictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit CPanePictures(QPlainTextEdit& pane);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    QPlainTextEdit& m_pane;
};

} // namespace halvestine
