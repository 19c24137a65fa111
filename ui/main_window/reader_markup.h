// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QObject>

#include <string>

class QPlainTextEdit;

namespace halvestine {

// Fills a pane of the reader's window with a question or an answer. Notes to the reader or
// host stay as written, set apart in grey italics; a handout stands on lines of its own
// under the title «Раздаточный материал», shaded and framed by CHandoutFrames. A text
// without markup is set as it is.
void ShowReaderText(QPlainTextEdit& pane, const std::string& text);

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

} // namespace halvestine
