// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_table.h"

#include <QStringList>

namespace noten {

QString resultTable(const QString& source, const QString& mean, const QString& deviation,
                    const QString& count, const std::array<QString, 6>& columnCounts) {
    QStringList grades{QStringLiteral("Note")};
    QStringList counts{QStringLiteral("Anzahl")};
    for (std::size_t index = 0; index < columnCounts.size(); ++index) {
        grades << QString::number(index + 1);
        counts << columnCounts[index];
    }
    const QChar tab(u'\t');
    const QStringList lines{
        QStringLiteral("Quelle") + tab + source,
        QStringLiteral("Mittelwert") + tab + mean,
        QStringLiteral("Abweichung") + tab + deviation,
        QStringLiteral("Anzahl") + tab + count,
        QString(),
        grades.join(tab),
        counts.join(tab),
    };
    return lines.join(u'\n') + u'\n';
}

}  // namespace noten
