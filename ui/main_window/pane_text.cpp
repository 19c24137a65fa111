// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/pane_text.h"

#include "ui/common/stress_marks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <optional>
#include <utility>
#include <vector>

namespace halvestine {
namespace {

// The state of a block that goes on the line of the block before it.
constexpr int kContinuesLine = 1;

// Where to cut a line part that starts at `from` and is too long: after the last blank
// within the block's length, unless that leaves less than half a block; never inside a
// surrogate pair.
qsizetype CutPoint(const QString& text, qsizetype from) {
    const qsizetype limit = from + kDisplayBlockLength;
    for (qsizetype at = limit; at > from + kDisplayBlockLength / 2; --at) {
        if (text[at - 1].isSpace()) {
            return at;
        }
    }
    return text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

void SetPaneText(QPlainTextEdit& pane, QString text) {
    text = WithPlacedMarks(std::move(text), pane.font());
    if (text.size() <= kDisplayBlockLength) {
        pane.setPlainText(text);
        return;
    }
    // The pane turns CR LF into one block break; with LF alone every character of `shown`
    // is one position of the document, so a cut's position is known before the text is in.
    QString lines = std::move(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString shown;
    shown.reserve(lines.size() + lines.size() / kDisplayBlockLength + 1);
    std::vector<int> continuations; // where the blocks that continue a line begin
    qsizetype lineStart = 0;
    while (true) {
        qsizetype lineEnd = lines.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) {
            lineEnd = lines.size();
        }
        qsizetype from = lineStart;
        while (lineEnd - from > kDisplayBlockLength) {
            const qsizetype cut = CutPoint(lines, from);
            shown.append(QStringView(lines).sliced(from, cut - from));
            shown.append(QChar::ParagraphSeparator);
            continuations.push_back(static_cast<int>(shown.size()));
            from = cut;
        }
        shown.append(QStringView(lines).sliced(from, lineEnd - from));
        if (lineEnd == lines.size()) {
            break;
        }
        shown.append(QLatin1Char('\n'));
        lineStart = lineEnd + 1;
    }
    lines = QString(); // given back before the pane takes its own copy
    pane.setPlainText(shown);
    for (const int position : continuations) {
        pane.document()->findBlock(position).setUserState(kContinuesLine);
    }
}

std::optional<QString> SelectionAcrossCuts(const QPlainTextEdit& pane) {
    const QTextCursor cursor = pane.textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The cuts inside the selection, last first.
    std::vector<int> cuts;
    for (QTextBlock block = pane.document()->findBlock(end);
         block.isValid() && block.position() > start; block = block.previous()) {
        if (block.userState() == kContinuesLine) {
            cuts.push_back(block.position() - 1);
        }
    }
    if (cuts.empty()) {
        return std::nullopt;
    }
    // Each block break of the selection is one character of its text, at the same offset
    // from the selection's start as in the document.
    QString text = cursor.selection().toPlainText();
    for (const int cut : cuts) {
        text.remove(cut - start, 1);
    }
    return text;
}

} // namespace halvestine
