// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A grading key turns a score into a grade. Scores are counted in half points, limits in tenths
// of a percent, and every decision is made in integers, so that no floating point can put a
// score on the wrong side of a limit.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace noten {

// The largest maximum a key takes, in half points (1000 points).
inline constexpr int kLargestMaximumHalves = 2000;
// 100 % in tenths of a percent.
inline constexpr int kFullTenths = 1000;
// The pass mark of a linear key unless the teacher names another (50 %).
inline constexpr int kDefaultPassTenths = 500;
// The pass marks whose linear limits still fall strictly (0.2 % to 99.7 %).
inline constexpr int kLowestPassTenths = 2;
inline constexpr int kHighestPassTenths = 997;

// One row of a key table: a grade text ("2.3") and the lowest score, in half points, that gets it.
struct KeyTableRow {
    std::string grade;
    int lowestHalves = 0;
};

// A score gets grade g (1 to 5) when score / maximum >= limit of g / 100 %; below the limit of
// 5 it gets 6. With tendencies, each grade's band (from its lowest score up to the next better
// grade's lowest, for 1 up to the maximum) is split into thirds of its length, decided exactly
// (a third may fall between half points): the bottom third is g- (written g + 0.3: 2.3), the
// middle g, the top third g+ (written g - 0.3: 1.7); a score on a boundary gets the better
// part, so the maximum always gets 1. 1+ is written 1, and 6 has no tendency.
class GradingKey {
public:
    enum class Kind { Ihk, Linear, Own };

    // 1 from 92 %, 2 from 81 %, 3 from 67 %, 4 from 50 %, 5 from 30 %.
    static GradingKey ihk(int maxHalves, bool tendencies);
    // 4 from the pass mark P, 1 to 3 at equal steps between P and 100 %, 5 from P / 2. A limit
    // that is not a whole tenth of a percent is rounded up to the next tenth, so that no grade
    // comes cheaper than the key says (P = 45.5 %: 86.4, 72.8, 59.2, 45.5, 22.8).
    static GradingKey linear(int maxHalves, int passTenths, bool tendencies);
    // The teacher's own five limits, grade 1 first.
    static GradingKey own(int maxHalves, const std::array<int, 5>& limitTenths, bool tendencies);
    // Each factory throws EKeyError with a German message when the maximum lies outside 0.5 to
    // 1000 points (1 to 2000 halves), a limit outside (0, 100 %], the limits do not fall
    // strictly, or (linear) the pass mark lies outside kLowestPassTenths..kHighestPassTenths.

    Kind kind() const { return kind_; }
    int maxHalves() const { return maxHalves_; }
    const std::array<int, 5>& limitTenths() const { return limitTenths_; }
    // The pass mark of a linear key; the limit of 4 for the others.
    int passTenths() const { return passTenths_; }
    bool tendencies() const { return tendencies_; }

    // The grade text of a score: "1", "1.3", "1.7", "2", ..., "5.3", "6" (with tendencies) or
    // "1" to "6". Throws EKeyError for a score outside 0 to the maximum.
    std::string gradeText(int scoreHalves) const;

    // Each grade text the key gives with the lowest score that gets it, grade 1 first. A grade
    // that no score gets (possible at small maxima, where several limits fall on one half
    // point) has no row.
    std::vector<KeyTableRow> table() const;

    // "IHK", "linear 50 %" / "linear 45,5 %", "eigene Grenzen"; a number written with
    // `decimalSeparator`.
    std::string name(char decimalSeparator = ',') const;
    // The name and the maximum: "IHK, max. 60", "IHK, max. 37,5".
    std::string description(char decimalSeparator = ',') const;

private:
    GradingKey(Kind kind, int maxHalves, const std::array<int, 5>& limitTenths, int passTenths,
               bool tendencies);

    // The lowest score, in half points, that reaches grade 1 to 5; lowestHalves(6) is 0.
    int lowestHalves(int grade) const;
    // Where the band of grade 1 to 5 ends: the next better grade's lowest score, or the maximum.
    int bandEnd(int grade) const;
    // The whole grade 1 to 6 of a score.
    int wholeGrade(int scoreHalves) const;

    Kind kind_;
    int maxHalves_;
    std::array<int, 5> limitTenths_;
    int passTenths_;
    bool tendencies_;
};

// Half points as text: 110 -> "55", 75 -> "37,5" (with ',' as the separator).
std::string halvesText(int halves, char decimalSeparator);
// A limit (tenths of a percent) as text, its decimal only when it has one: 500 -> "50",
// 455 -> "45,5".
std::string limitText(int tenths, char decimalSeparator);

// Why a text is no score.
enum class ScoreFault { kNone, kNoNumber, kNegative, kAboveMaximum, kNotHalfPoint };

struct ScoreReading {
    int halves = 0;
    ScoreFault fault = ScoreFault::kNone;
};

// Reads a score: digits, optionally the separator and more digits, blanks around allowed. The
// digits after the separator must be 5 or 0 followed by zeros only (a multiple of 0.5); a
// leading '-' makes a non-zero score negative.
ScoreReading readScore(std::string_view text, char decimalSeparator, int maxHalves);

// The end of a message about a score with `fault`: "ist keine gültige Zahl", "ist negativ",
// "ist größer als die Höchstpunktzahl 60", "ist kein Vielfaches von 0,5".
std::string scoreFaultText(ScoreFault fault, int maxHalves);

// A typed or read score in half points. Throws EKeyError naming the text ("Die Punktzahl '61'
// ist größer als die Höchstpunktzahl 60") when it is no number, negative, above the maximum or
// not a multiple of 0.5.
int scoreFromText(std::string_view text, char decimalSeparator, int maxHalves);

// The maximum of a key, 0.5 to 1000 in steps of 0.5, in half points ("60", "37,5"). Throws
// EKeyError naming the text otherwise.
int maximumFromText(std::string_view text, char decimalSeparator);

// A limit or pass mark in percent with at most one decimal ("92", "45,5"), in tenths; '%' and
// blanks around allowed. Throws EKeyError naming the text when it is no such number; whether it
// fits a key is the key's to decide.
int percentFromText(std::string_view text, char decimalSeparator);

}  // namespace noten
