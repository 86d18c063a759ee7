// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_texts.h"

namespace noten {

// Grade texts come with a dot; every dot becomes the separator, so "1.3" with ',' is shown as
// "1,3".
QString shownGrade(const std::string& gradeText, char decimalSeparator) {
    return QString::fromStdString(gradeText).replace(u'.', QLatin1Char(decimalSeparator));
}

// One row per row of the key's table, grade and lowest score both written with the separator, for
// the dialog's key table.
QList<QStringList> keyTableTexts(const GradingKey& key, char decimalSeparator) {
    QList<QStringList> rows;
    for (const KeyTableRow& row : key.table()) {
        rows.append({shownGrade(row.grade, decimalSeparator),
                     QString::fromStdString(halvesText(row.lowestHalves, decimalSeparator))});
    }
    return rows;
}

}  // namespace noten
