// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grading_key.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_token.h"
#include "core/errors.h"
#include "core/utf8.h"

namespace noten {

namespace {

using decimal_token::isDigit;
using decimal_token::isWhitespace;

// Limits in tenths of a percent for grades 1 to 5, each the lowest share of the maximum that still
// earns the grade: 920 is 92.0 %. The grade 4 limit, 500, is also the pass limit in ihk().
constexpr std::array<int, 5> kIhkLimits = {920, 810, 670, 500, 300};
// Grade 6 has no limit. lowestHalves gives it 0, so it takes every score below the grade 5 limit.
constexpr int kWorstGrade = 6;
// Whole parts are counted up to here and no further, far above every maximum and limit.
constexpr std::int64_t kSaturation = 1'000'000;
// Messages are German, so their numbers carry the comma.
constexpr char kMessageSeparator = ',';

// The smallest integer not below numerator / denominator, both non-negative.
int ceilDivide(int numerator, int denominator) {
    // Needs a positive denominator. For example, 7 and 2 give (7 + 1) / 2 = 4, and a numerator of
    // 0 gives 0.
    return (numerator + denominator - 1) / denominator;
}

// `value` / `unit` as text with one decimal when it is not whole.
std::string fixedText(int value, int unit, char decimalSeparator) {
    // The sign is written separately and the digits come from the magnitude, since C++ division
    // truncates toward zero. Otherwise -1 with unit 2 would give 0 and lose the sign; this way it
    // reads "-0,5".
    std::string text = value < 0 ? "-" : "";
    const int magnitude = value < 0 ? -value : value;
    text += std::to_string(magnitude / unit);
    if (magnitude % unit != 0) {
        text += decimalSeparator;
        // The remainder is scaled to one digit: unit 2 with remainder 1 gives 5, and unit 10 with
        // remainder 7 gives 7.
        text += std::to_string(magnitude % unit * 10 / unit);
    }
    return text;
}

// 925 gives "92,5 %".
std::string percentText(int tenths) {
    return limitText(tenths, kMessageSeparator) + " %";
}

// Whitespace here is the space and the control characters 9 to 13, as decimal_token defines them.
// An all-blank text becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhitespace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhitespace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// A number written as digits, optionally followed by the separator and more digits.
struct DecimalText {
    bool negative = false;
    std::int64_t whole = 0;  // saturated at kSaturation
    // The digits after the separator, as a view into the caller's text, so it is valid only while
    // that text lives. It is empty when no separator was written.
    std::string_view fraction;
};

// Reads [-]digits[<separator>digits] filling all of `text`; false when it is not that.
bool readDecimal(std::string_view text, char decimalSeparator, DecimalText& number) {
    // Only '-' is taken as a sign, so "+5" fails at the digit check. `number` must come in with
    // default values, since its fields are written only as far as reading gets.
    if (!text.empty() && text.front() == '-') {
        number.negative = true;
        text.remove_prefix(1);
    }
    std::size_t at = 0;
    for (; at < text.size() && isDigit(static_cast<unsigned char>(text[at])); ++at) {
        // Saturation keeps the later doubling into halves far inside int64. "1234567" stops at
        // 1000000, which is still above every maximum.
        number.whole = decimal_token::appendDigit(number.whole, text[at] - '0', kSaturation);
    }
    // At least one digit must come before the separator, so ",5" and a lone "-" are rejected.
    if (at == 0) {
        return false;
    }
    if (at == text.size()) {
        return true;
    }
    if (text[at] != decimalSeparator) {
        return false;
    }
    // A trailing separator, as in "5,", leaves an empty fraction, which is rejected.
    number.fraction = text.substr(at + 1);
    return !number.fraction.empty() &&
           std::all_of(number.fraction.begin(), number.fraction.end(),
                       [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

bool onlyZeros(std::string_view digits) {
    // Also true for an empty view. readScore and percentFromText rely on this when a fraction has
    // one digit and nothing after it.
    return digits.find_first_not_of('0') == std::string_view::npos;
}

void checkMaximum(int maxHalves) {
    // The value is in half points, where 1 is 0,5 points, so the message shows 3 as "1,5".
    if (maxHalves < 1 || maxHalves > kLargestMaximumHalves) {
        throw EKeyError("Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: " +
                        halvesText(maxHalves, kMessageSeparator) + ")");
    }
}

void checkLimits(const std::array<int, 5>& limitTenths) {
    for (std::size_t i = 0; i < limitTenths.size(); ++i) {
        const std::string grade = std::to_string(i + 1);
        // Each limit must lie above 0 and at most at kFullTenths.
        if (limitTenths[i] <= 0 || limitTenths[i] > kFullTenths) {
            throw EKeyError("Die Grenze der Note " + grade +
                            " muss über 0 % und höchstens bei 100 % liegen (angegeben: " +
                            percentText(limitTenths[i]) + ")");
        }
        // Limits must fall strictly. {920, 810, 810, ...} throws at grade 3 and names grade 2,
        // whose number is i because grade numbers start at 1.
        if (i > 0 && limitTenths[i] >= limitTenths[i - 1]) {
            throw EKeyError("Die Grenzen müssen von Note 1 bis 5 fallen: die Note " + grade + " (" +
                            percentText(limitTenths[i]) + ") liegt nicht unter der Note " +
                            std::to_string(i) + " (" + percentText(limitTenths[i - 1]) + ")");
        }
    }
}

}  // namespace

GradingKey::GradingKey(Kind kind, int maxHalves, const std::array<int, 5>& limitTenths,
                       int passTenths, bool tendencies)
    : kind_(kind),
      maxHalves_(maxHalves),
      limitTenths_(limitTenths),
      passTenths_(passTenths),
      tendencies_(tendencies) {
    // The checks run after the members are set. A throw leaves no key, so every GradingKey holds a
    // maximum in range and strictly falling limits.
    checkMaximum(maxHalves);
    checkLimits(limitTenths);
}

GradingKey GradingKey::ihk(int maxHalves, bool tendencies) {
    // The pass limit is the grade 4 limit, 50.0 %.
    return GradingKey(Kind::Ihk, maxHalves, kIhkLimits, kIhkLimits[3], tendencies);
}

GradingKey GradingKey::linear(int maxHalves, int passTenths, bool tendencies) {
    if (passTenths < kLowestPassTenths || passTenths > kHighestPassTenths) {
        throw EKeyError("Die Bestehensgrenze muss zwischen " + percentText(kLowestPassTenths) +
                        " und " + percentText(kHighestPassTenths) +
                        " liegen (angegeben: " + percentText(passTenths) + ")");
    }
    // Limits are kept in whole tenths; a step that falls between two is rounded up.
    const int span = kFullTenths - passTenths;
    // With passTenths 555 the span is 445, and the limits come to 555 + ceil(333.75) = 889, 555 +
    // ceil(222.5) = 778, 555 + ceil(111.25) = 667, then 555, then ceil(277.5) = 278. Grade 5
    // starts at half the pass limit.
    const std::array<int, 5> limits = {
        passTenths + ceilDivide(3 * span, 4), passTenths + ceilDivide(2 * span, 4),
        passTenths + ceilDivide(span, 4), passTenths, ceilDivide(passTenths, 2)};
    return GradingKey(Kind::Linear, maxHalves, limits, passTenths, tendencies);
}

GradingKey GradingKey::own(int maxHalves, const std::array<int, 5>& limitTenths, bool tendencies) {
    // The grade 4 limit serves as the pass limit. It is read here, before checkLimits runs in the
    // constructor.
    return GradingKey(Kind::Own, maxHalves, limitTenths, limitTenths[3], tendencies);
}

// grade must be 1 to 6; any other value indexes outside the limits. For example, limit 810 with
// maxHalves 30 gives ceil(24300 / 1000) = 25, so grade 2 needs 12,5 points.
int GradingKey::lowestHalves(int grade) const {
    if (grade == kWorstGrade) {
        return 0;
    }
    // score / max >= limit / 1000  <=>  score >= limit * max / 1000, the smallest such score.
    return ceilDivide(limitTenths_[static_cast<std::size_t>(grade - 1)] * maxHalves_, kFullTenths);
}

int GradingKey::wholeGrade(int scoreHalves) const {
    for (int grade = 1; grade < kWorstGrade; ++grade) {
        // Comparing integer products avoids fractions and agrees with lowestHalves: a score
        // reaches a grade exactly when it is at least that grade's lowest half points. With
        // maxHalves 30 and score 25, 25000 misses 27600 for grade 1 but meets 24300 for grade 2.
        if (kFullTenths * scoreHalves >=
            limitTenths_[static_cast<std::size_t>(grade - 1)] * maxHalves_) {
            return grade;
        }
    }
    return kWorstGrade;
}

int GradingKey::bandEnd(int grade) const {
    // The end against which the thirds are measured: the next better grade's lowest score, or for
    // grade 1 the maximum itself.
    return grade == 1 ? maxHalves_ : lowestHalves(grade - 1);
}

namespace {

// Where the tendencies of one grade's band begin, in half points: the bottom third from
// `minus`, the middle from `middle`, the top from `plus`.
struct Band {
    int minus = 0;
    int middle = 0;
    int plus = 0;
};

// A score p half points into a band n half points long lies in the bottom third when
// 3p < n and in the top third when 3p >= 2n; so the middle starts at ceil(n / 3) and the top
// at ceil(2n / 3).
Band splitBand(int lowest, int end) {
    // For example, lowest 25 and end 28 give length 3, middle 26 and top 27. A length of 0 puts
    // all three at `lowest`.
    const int length = end - lowest;
    return {lowest, lowest + ceilDivide(length, 3), lowest + ceilDivide(2 * length, 3)};
}

std::string tendencyText(int grade, int tendency) {
    if (tendency < 0) {
        // A minus is written as the grade's .3, so 2- reads "2.3".
        return std::to_string(grade) + ".3";
    }
    // A plus is written as the better grade's .7, so 2+ reads "1.7". Grade 1 has no better grade,
    // so its plus is written "1".
    if (tendency > 0 && grade > 1) {
        return std::to_string(grade - 1) + ".7";
    }
    return std::to_string(grade);
}

}  // namespace

std::string GradingKey::gradeText(int scoreHalves) const {
    if (scoreHalves < 0 || scoreHalves > maxHalves_) {
        throw EKeyError("Die Punktzahl " + halvesText(scoreHalves, kMessageSeparator) +
                        " liegt nicht zwischen 0 und der Höchstpunktzahl " +
                        halvesText(maxHalves_, kMessageSeparator));
    }
    const int grade = wholeGrade(scoreHalves);
    // Grade 6 is never split into tendencies.
    if (!tendencies_ || grade == kWorstGrade) {
        return std::to_string(grade);
    }
    const Band band = splitBand(lowestHalves(grade), bandEnd(grade));
    // With the band 25, 26, 27 from above, score 25 gives "2.3", 26 gives "2" and 27 gives "1.7".
    const int tendency = scoreHalves < band.middle ? -1 : (scoreHalves >= band.plus ? 1 : 0);
    return tendencyText(grade, tendency);
}

std::vector<KeyTableRow> GradingKey::table() const {
    std::vector<KeyTableRow> rows;
    // Ranges that hold no score, where lowest is not below end, are dropped, so a small maximum
    // can give fewer rows. Rows run from the best grade down, each holding its lowest half points.
    const auto add = [&rows](std::string grade, int lowest, int end) {
        if (lowest < end) {
            rows.push_back({std::move(grade), lowest});
        }
    };
    for (int grade = 1; grade <= kWorstGrade; ++grade) {
        const int lowest = lowestHalves(grade);
        // The first score above the grade's scores.
        const int above = grade == 1 ? maxHalves_ + 1 : lowestHalves(grade - 1);
        if (!tendencies_ || grade == kWorstGrade) {
            add(std::to_string(grade), lowest, above);
        } else {
            const Band band = splitBand(lowest, bandEnd(grade));
            // 1+ is written 1, so grade 1's top and middle thirds are one row.
            if (grade > 1) {
                add(tendencyText(grade, 1), band.plus, above);
            }
            // For grade 1 the middle row runs up to and including the maximum, so it takes in the
            // top third too.
            add(tendencyText(grade, 0), band.middle, grade > 1 ? band.plus : above);
            add(tendencyText(grade, -1), band.minus, band.middle);
        }
    }
    return rows;
}

std::string GradingKey::name(char decimalSeparator) const {
    switch (kind_) {
        case Kind::Ihk:
            return "IHK";
        case Kind::Linear:
            // For example, "linear 55,5 %" with ',' as the separator.
            return "linear " + limitText(passTenths_, decimalSeparator) + " %";
        case Kind::Own:
            // An Own key, and any kind value outside the three, falls through to the final return.
            break;
    }
    return "eigene Grenzen";
}

std::string GradingKey::description(char decimalSeparator) const {
    // For example, "IHK, max. 12,5" for 25 half points with ','.
    return name(decimalSeparator) + ", max. " + halvesText(maxHalves_, decimalSeparator);
}

std::string halvesText(int halves, char decimalSeparator) {
    // Half points become points: 25 gives "12,5" with ','.
    return fixedText(halves, 2, decimalSeparator);
}

std::string limitText(int tenths, char decimalSeparator) {
    // Tenths become percent without the sign: 925 gives "92,5".
    return fixedText(tenths, 10, decimalSeparator);
}

ScoreReading readScore(std::string_view text, char decimalSeparator, int maxHalves) {
    DecimalText number;
    // Faults are reported in a fixed order: no number, negative, not a half step, above the
    // maximum. "-1,3" is therefore reported as negative.
    if (!readDecimal(trimmed(text), decimalSeparator, number)) {
        return {0, ScoreFault::kNoNumber};
    }
    // Only a fraction of 5 followed by zeros adds a half. "12,5" and "12,50" give 25 halves, while
    // "12,25" fails as not a half step.
    const bool half = !number.fraction.empty() && number.fraction.front() == '5';
    const bool halfStep = number.fraction.empty() || ((half || number.fraction.front() == '0') &&
                                                      onlyZeros(number.fraction.substr(1)));
    const std::int64_t halves = number.whole * 2 + (half ? 1 : 0);
    // A minus sign on zero is accepted: "-0" and "-0,00" read as 0, but "-0,3" counts as negative.
    if (number.negative && (halves != 0 || !onlyZeros(number.fraction))) {
        return {0, ScoreFault::kNegative};
    }
    if (!halfStep) {
        return {0, ScoreFault::kNotHalfPoint};
    }
    if (halves > maxHalves) {
        return {0, ScoreFault::kAboveMaximum};
    }
    // The cast comes after the maximum check, which bounds halves. A saturated whole part gives at
    // least 2000000 halves and so lands in kAboveMaximum.
    return {static_cast<int>(halves), ScoreFault::kNone};
}

std::string scoreFaultText(ScoreFault fault, int maxHalves) {
    switch (fault) {
        case ScoreFault::kNone:
            break;
        case ScoreFault::kNoNumber:
            return "ist keine gültige Zahl";
        case ScoreFault::kNegative:
            return "ist negativ";
        case ScoreFault::kAboveMaximum:
            return "ist größer als die Höchstpunktzahl " + halvesText(maxHalves, kMessageSeparator);
        case ScoreFault::kNotHalfPoint:
            return "ist kein Vielfaches von 0,5";
    }
    // kNone, and any fault value outside the enum, gives an empty text.
    return "";
}

int scoreFromText(std::string_view text, char decimalSeparator, int maxHalves) {
    const ScoreReading score = readScore(text, decimalSeparator, maxHalves);
    if (score.fault != ScoreFault::kNone) {
        // The fault text completes the sentence begun here, as in "Die Punktzahl '12,3' ist kein
        // Vielfaches von 0,5".
        throw EKeyError("Die Punktzahl '" + visibleText(text) + "' " +
                        scoreFaultText(score.fault, maxHalves));
    }
    return score.halves;
}

int maximumFromText(std::string_view text, char decimalSeparator) {
    const ScoreReading maximum = readScore(text, decimalSeparator, kLargestMaximumHalves);
    const std::string quotedText = "'" + visibleText(text) + "'";
    switch (maximum.fault) {
        case ScoreFault::kNone:
            // Zero reads without a fault but is not a valid maximum. It falls through to the range
            // message, as a negative maximum or one above kLargestMaximumHalves does.
            if (maximum.halves > 0) {
                return maximum.halves;
            }
            break;
        case ScoreFault::kNoNumber:
        case ScoreFault::kNotHalfPoint:
            throw EKeyError("Die Höchstpunktzahl " + quotedText + " " +
                            scoreFaultText(maximum.fault, kLargestMaximumHalves));
        case ScoreFault::kNegative:
        case ScoreFault::kAboveMaximum:
            break;
    }
    throw EKeyError(
        "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: " + quotedText + ")");
}

int percentFromText(std::string_view text, char decimalSeparator) {
    std::string_view number = trimmed(text);
    // One '%' may follow the number, with whitespace on either side, so " 55,5 % " reads as
    // "55,5".
    if (number.ends_with('%')) {
        number = trimmed(number.substr(0, number.size() - 1));
    }
    DecimalText percent;
    if (!readDecimal(number, decimalSeparator, percent) ||
        (!percent.fraction.empty() && !onlyZeros(percent.fraction.substr(1)))) {
        throw EKeyError("'" + visibleText(text) +
                        "' ist keine Prozentzahl mit höchstens einer Nachkommastelle");
    }
    const std::int64_t tenths =
        percent.whole * 10 + (percent.fraction.empty() ? 0 : percent.fraction.front() - '0');
    // No range is checked here. "-5" returns -50, and a saturated whole part returns 10000000.
    return static_cast<int>(percent.negative ? -tenths : tenths);
}

}  // namespace noten
