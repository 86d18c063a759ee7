// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <string>

#include "core/grading_key.h"

namespace noten {

// How the window writes what a grading key gives, with the decimal separator of its numbers.

// A grade text of the key ("2.3") as the window shows it: "2,3" with a comma.
QString shownGrade(const std::string& gradeText, char decimalSeparator);

// The key table as rows of the grade and the lowest score reaching it: {"1,3", "55,5"}.
QList<QStringList> keyTableTexts(const GradingKey& key, char decimalSeparator);

}  // namespace noten
