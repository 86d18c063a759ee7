// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

#include "commands/grade_shares.h"
#include "stats/grade_statistics.h"

namespace noten {

// One complete evaluation as the display shows it, kept as numbers: copying, printing and
// saving the results read this, never the texts on the screen back.
class ShownEvaluation {
public:
    // The grades are the first gradeCount of `store`, in the order they were counted.
    ShownEvaluation(const GradeStatistics& statistics, const GradeStore& store,
                    float gradeDeviation, char decimalSeparator, std::string source);

    // The texts of the result fields and of chart column 1 to 6, as they are shown.
    std::string meanText() const;
    std::string deviationText() const;
    std::string countText() const;
    std::string columnText(int column) const;

    // The mean and the deviation as computed.
    float mean() const { return mean_; }
    float deviation() const { return deviation_; }
    // The number of grades and the counts of the whole grades 1 to 6.
    const GradeCounts& counts() const { return counts_; }
    // How many grades fall outside 1 to 6, as the chart's note says it.
    int outside() const { return outside_; }
    // A grade file's name without its folders, or "Eingabe" for typed grades.
    const std::string& source() const { return source_; }
    char decimalSeparator() const { return decimalSeparator_; }
    // The grades evaluated, in their order: a grade file of them evaluates the same.
    std::span<const float> grades() const { return grades_; }

private:
    float mean_;
    float deviation_;
    GradeCounts counts_;
    int outside_;
    std::string source_;
    char decimalSeparator_;
    std::vector<float> grades_;
};

}  // namespace noten
