// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/field_labels.h"

#include "ui/common/qt_text.h"

#include <QStringList>

namespace halvestine {

QRegularExpression FieldStart(std::span<const int> labels) {
    QStringList words;
    for (const int label : labels) {
        QString word = TableString(label);
        // The colon is cut off because the pattern brings its own, after the optional extra word.
        if (word.endsWith(QLatin1Char(':'))) {
            word.chop(1);
        }
        words << QRegularExpression::escape(word);
    }
    // Unicode properties let \w match letters beyond ASCII, such as Cyrillic. Labels are escaped
    // above, so their punctuation is matched literally.
    return QRegularExpression(
        QStringLiteral("^\\s*((?:%1)(?:\\s+\\w+)?\\s*:)").arg(words.join('|')),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
}

} // namespace halvestine
