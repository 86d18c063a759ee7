// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_table.h"

#include <QStringList>

#include "core/utf8.h"

namespace noten {

// The text is tab-separated, with one line per value, then a blank line, then the grade counts.
QString resultTable(const QString& source, const QString& mean, const QString& deviation,
                    const QString& count, const std::array<QString, 6>& columnCounts) {
    QStringList grades{QStringLiteral("Note")};
    QStringList counts{QStringLiteral("Anzahl")};
    // Grades are numbered 1 to 6 in the order of `columnCounts`.
    for (std::size_t index = 0; index < columnCounts.size(); ++index) {
        grades << QString::number(index + 1);
        counts << columnCounts[index];
    }
    const QChar tab(u'\t');
    const QStringList lines{
        // A tab or line break in a name would move every cell after it.
        QStringLiteral("Quelle") + tab + QString::fromStdString(visibleText(source.toStdString())),
        QStringLiteral("Mittelwert") + tab + mean,
        QStringLiteral("Abweichung") + tab + deviation,
        QStringLiteral("Anzahl") + tab + count,
        QString(),
        grades.join(tab),
        counts.join(tab),
    };
    // The last line also ends with a line break, so every line is complete.
    return lines.join(u'\n') + u'\n';
}

}  // namespace noten
