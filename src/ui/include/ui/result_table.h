// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace noten {

// The results as a small German table that pastes into a spreadsheet or a word processor:
//
//   Quelle<TAB>source (the grade file's name or "Eingabe")
//   Mittelwert<TAB>mean
//   Abweichung<TAB>deviation
//   Anzahl<TAB>count
//   (empty line)
//   Note<TAB>1<TAB>2<TAB>3<TAB>4<TAB>5<TAB>6
//   Anzahl<TAB>count of 1<TAB>...<TAB>count of 6
//
// Each line ends with a line feed. The texts are taken as given, exactly as the window shows
// them; the source as visibleText shows it, so that it never breaks the table.
QString resultTable(const QString& source, const QString& mean, const QString& deviation,
                    const QString& count, const std::array<QString, 6>& columnCounts);

}  // namespace noten
