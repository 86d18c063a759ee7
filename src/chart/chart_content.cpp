// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_content.h"

#include <QStringList>

namespace noten {

// Zero or a negative count gives an empty text, which chartDescription uses to leave the note
// sentence out.
QString outsideNoteText(int outside) {
    if (outside <= 0) {
        return {};
    }
    return outside == 1 ? QStringLiteral("1 Note außerhalb von 1 bis 6")
                        : QStringLiteral("%1 Noten außerhalb von 1 bis 6").arg(outside);
}

// Sentences are joined with ". " and closed with one "."; with no title and outside 2 this gives
// "Note 1: 3, Note 2: 0, ... . 2 Noten außerhalb von 1 bis 6." with the last column's count before
// the period.
QString chartDescription(const ChartContent& content) {
    QStringList counts;
    for (int column = 1; column <= kChartColumns; ++column) {
        counts.append(QStringLiteral("Note %1: %2")
                          .arg(column)
                          .arg(content.counts[static_cast<std::size_t>(column - 1)]));
    }
    QStringList sentences;
    if (!content.title.isEmpty()) {
        sentences.append(content.title);
    }
    sentences.append(counts.join(QStringLiteral(", ")));
    if (const QString note = outsideNoteText(content.outside); !note.isEmpty()) {
        sentences.append(note);
    }
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

}  // namespace noten
