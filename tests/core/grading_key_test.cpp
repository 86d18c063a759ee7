// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grading_key.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"

namespace noten {
namespace {

// A key table as "1 ab 55.5, 2 ab 49, ...", the scores in points.
std::string tableText(const GradingKey& key) {
    // Joins the rows as "grade ab score", separated by ", ", with each score turned from half
    // points by halvesText with '.'. For example, lowestHalves 111 becomes "55.5".
    std::string text;
    for (const KeyTableRow& row : key.table()) {
        text += (text.empty() ? "" : ", ") + row.grade + " ab " + halvesText(row.lowestHalves, '.');
    }
    return text;
}

// Returns the message of an EKeyError thrown by the action. It returns "(kein Fehler)" when
// nothing is thrown, so a missing error shows up as a mismatch in EXPECT_EQ. Other exception types
// pass through.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EKeyError& error) {
        return error.message();
    }
    return "(kein Fehler)";
}

// The lowest scores worked out by hand: limit × maximum, rounded up to the next half point.
struct TableCase {
    // Label printed when a case fails.
    const char* what;
    GradingKey key;
    std::string table;
};

TEST(GradingKeyTest, TablesGiveTheLowestHalfPointReachingEachLimit) {
    // Maxima are given in half points, so ihk(120, ...) is 60 points. The IHK 100 row shows the
    // IHK limits: 92 % of 60 is 55.2, which rounds up to 55.5. When several limits round up to the
    // same score, only the better grade keeps a row, which is why IHK 1 has no rows for 2, 3 or 5.
    const TableCase cases[] = {
        // 55.2, 48.6, 40.2, 30, 18
        {"IHK 60", GradingKey::ihk(120, false),
         "1 ab 55.5, 2 ab 49, 3 ab 40.5, 4 ab 30, 5 ab 18, 6 ab 0"},
        {"IHK 100", GradingKey::ihk(200, false),
         "1 ab 92, 2 ab 81, 3 ab 67, 4 ab 50, 5 ab 30, 6 ab 0"},
        // 34.5 exactly, 30.375, 25.125, 18.75, 11.25
        {"IHK 37.5", GradingKey::ihk(75, false),
         "1 ab 34.5, 2 ab 30.5, 3 ab 25.5, 4 ab 19, 5 ab 11.5, 6 ab 0"},
        // 0.92, 0.81 and 0.67 all need the whole point, 0.5 and 0.3 the half: no score gets
        // 2, 3 or 5.
        {"IHK 1", GradingKey::ihk(2, false), "1 ab 1, 4 ab 0.5, 6 ab 0"},
        // 87.5, 75, 62.5, 50, 25 % of 60
        {"linear 50", GradingKey::linear(120, 500, false),
         "1 ab 52.5, 2 ab 45, 3 ab 37.5, 4 ab 30, 5 ab 15, 6 ab 0"},
        // 85, 70, 55, 40, 20 % of 60
        {"linear 40", GradingKey::linear(120, 400, false),
         "1 ab 51, 2 ab 42, 3 ab 33, 4 ab 24, 5 ab 12, 6 ab 0"},
        // 42.75, 36, 29.25, 20.25, 9
        {"own", GradingKey::own(90, {950, 800, 650, 450, 200}, false),
         "1 ab 43, 2 ab 36, 3 ab 29.5, 4 ab 20.5, 5 ab 9, 6 ab 0"},
        // Bands 1: 55.5-60 (thirds of 1.5), 2: 49-55.5 (6.5, thirds at 51.17 and 53.33),
        // 3: 40.5-49 (8.5: 43.33, 46.17), 4: 30-40.5 (10.5: 33.5, 37), 5: 18-30 (12: 22, 26).
        {"IHK 60 with tendencies", GradingKey::ihk(120, true),
         "1 ab 57, 1.3 ab 55.5, 1.7 ab 53.5, 2 ab 51.5, 2.3 ab 49, 2.7 ab 46.5, 3 ab 43.5, "
         "3.3 ab 40.5, 3.7 ab 37, 4 ab 33.5, 4.3 ab 30, 4.7 ab 26, 5 ab 22, 5.3 ab 18, 6 ab 0"},
        // Grade 1 is the maximum alone; 4's band 0.5-1 has its one score in the bottom third.
        {"IHK 1 with tendencies", GradingKey::ihk(2, true), "1 ab 1, 4.3 ab 0.5, 6 ab 0"},
    };
    for (const TableCase& c : cases) {
        EXPECT_EQ(tableText(c.key), c.table) << c.what;
    }
}

TEST(GradingKeyTest, LinearLimitsBetweenTenthsAreRoundedUp) {
    // P = 45.5 %: steps of 13.625 % give 86.375, 72.75, 59.125 and P / 2 = 22.75.
    const GradingKey key = GradingKey::linear(200, 455, false);
    EXPECT_EQ(key.limitTenths(), (std::array<int, 5>{864, 728, 592, 455, 228}));
    EXPECT_EQ(key.passTenths(), 455);
    EXPECT_EQ(key.name(), "linear 45,5 %");
    // 86.375 of 100 points would give a 1 from 86.5; rounded up it needs 86.5 too, and 86 not.
    EXPECT_EQ(key.gradeText(173), "1");
    EXPECT_EQ(key.gradeText(172), "2");
    // Limits that already fall on whole tenths pass through unchanged.
    EXPECT_EQ(GradingKey::linear(120, 500, false).limitTenths(),
              (std::array<int, 5>{875, 750, 625, 500, 250}));
}

TEST(GradingKeyTest, ScoresOnAndJustBelowLimits) {
    const GradingKey ihk60 = GradingKey::ihk(120, false);
    const GradingKey ihk100 = GradingKey::ihk(200, false);
    const GradingKey tendencies = GradingKey::ihk(120, true);
    struct Case {
        const GradingKey& key;
        int halves;
        const char* grade;
    };
    // Each pair of cases sits on a table row's lowest score and half a point below it. For ihk60,
    // 111 halves is 55.5 points and gets a 1, while 110 halves is 55 points and gets a 2.
    const Case cases[] = {
        {ihk60, 120, "1"},        {ihk60, 111, "1"},        {ihk60, 110, "2"},
        {ihk60, 98, "2"},         {ihk60, 97, "3"},         {ihk60, 60, "4"},
        {ihk60, 59, "5"},         {ihk60, 36, "5"},         {ihk60, 35, "6"},
        {ihk60, 0, "6"},          {ihk100, 184, "1"},       {ihk100, 183, "2"},
        {ihk100, 134, "3"},       {ihk100, 133, "4"},       {ihk100, 60, "5"},
        {ihk100, 59, "6"},        {tendencies, 120, "1"},   {tendencies, 114, "1"},
        {tendencies, 113, "1.3"}, {tendencies, 111, "1.3"}, {tendencies, 110, "1.7"},
        {tendencies, 107, "1.7"}, {tendencies, 106, "2"},   {tendencies, 103, "2"},
        {tendencies, 102, "2.3"}, {tendencies, 98, "2.3"},  {tendencies, 97, "2.7"},
        {tendencies, 35, "6"},    {tendencies, 0, "6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.gradeText(c.halves), c.grade) << halvesText(c.halves, '.');
    }
}

TEST(GradingKeyTest, EveryScoreGetsTheGradeOfItsTableRow) {
    std::mt19937 random(27);
    for (int round = 0; round < 300; ++round) {
        // Each round builds a random own key. Every limit is drawn between 5 - i and one below the
        // limit before it, starting under 1001. This keeps the limits strictly falling, at most
        // 1000 tenths, and leaves room down to at least 1 for grade 5, so every generated key is
        // valid.
        const int maxHalves = std::uniform_int_distribution(1, 300)(random);
        const bool tendencies = round % 2 == 0;
        std::array<int, 5> limits{};
        int below = 1001;
        for (int i = 0; i < 5; ++i) {
            below = std::uniform_int_distribution(5 - i, below - 1)(random);
            limits[static_cast<std::size_t>(i)] = below;
        }
        const GradingKey key = GradingKey::own(maxHalves, limits, tendencies);
        const std::vector<KeyTableRow> table = key.table();
        // The best grade's row must be reachable by some score.
        ASSERT_EQ(table.front().lowestHalves <= maxHalves, true);
        ASSERT_EQ(table.back().lowestHalves, 0);
        // The walk starts at the last row, which begins at 0, and moves up while the row above
        // starts at or below the score. Scores only rise and the rows' lowest scores fall, so the
        // row never moves back down.
        std::size_t row = table.size() - 1;
        for (int score = 0; score <= maxHalves; ++score) {
            while (row > 0 && table[row - 1].lowestHalves <= score) {
                --row;
            }
            ASSERT_EQ(key.gradeText(score), table[row].grade)
                << "max " << maxHalves << ", score " << score;
        }
        // The maximum score always earns a 1, whatever the limits.
        EXPECT_EQ(key.gradeText(maxHalves), "1");
    }
}

TEST(GradingKeyTest, RefusesKeysOutOfRange) {
    const struct {
        std::function<void()> make;
        const char* message;
    } cases[] = {
        {[] { GradingKey::ihk(0, false); },
         "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: 0)"},
        {[] { GradingKey::ihk(2001, false); },
         "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: 1000,5)"},
        {[] {
             GradingKey::own(120, {920, 810, 670, 500, 0}, false);
         },
         "Die Grenze der Note 5 muss über 0 % und höchstens bei 100 % liegen (angegeben: 0 %)"},
        {[] {
             GradingKey::own(120, {1001, 810, 670, 500, 300}, false);
         },
         "Die Grenze der Note 1 muss über 0 % und höchstens bei 100 % liegen (angegeben: "
         "100,1 %)"},
        {[] {
             GradingKey::own(120, {920, 810, 810, 500, 300}, false);
         },
         "Die Grenzen müssen von Note 1 bis 5 fallen: die Note 3 (81 %) liegt nicht unter der "
         "Note 2 (81 %)"},
        {[] { GradingKey::linear(120, 1, false); },
         "Die Bestehensgrenze muss zwischen 0,2 % und 99,7 % liegen (angegeben: 0,1 %)"},
        {[] { GradingKey::linear(120, 998, false); },
         "Die Bestehensgrenze muss zwischen 0,2 % und 99,7 % liegen (angegeben: 99,8 %)"},
        {[] { GradingKey::ihk(120, false).gradeText(121); },
         "Die Punktzahl 60,5 liegt nicht zwischen 0 und der Höchstpunktzahl 60"},
        {[] { GradingKey::ihk(120, false).gradeText(-1); },
         "Die Punktzahl -0,5 liegt nicht zwischen 0 und der Höchstpunktzahl 60"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf(c.make), c.message);
    }
    // The pass marks at the edges still give strictly falling limits.
    EXPECT_EQ(GradingKey::linear(2000, kLowestPassTenths, false).limitTenths()[4], 1);
    // At 99.7 %, the steps are 0.075 %. The limits 99.925, 99.85 and 99.775 round up to 1000, 999
    // and 998, and 49.85 rounds up to 499.
    EXPECT_EQ(GradingKey::linear(2000, kHighestPassTenths, false).limitTenths(),
              (std::array<int, 5>{1000, 999, 998, 997, 499}));
}

TEST(GradingKeyTest, NamesAndTexts) {
    // Without an argument, description and name use ',' as the separator.
    EXPECT_EQ(GradingKey::ihk(120, true).description(), "IHK, max. 60");
    EXPECT_EQ(GradingKey::ihk(75, false).description(), "IHK, max. 37,5");
    EXPECT_EQ(GradingKey::linear(120, 500, false).name(), "linear 50 %");
    EXPECT_EQ(GradingKey::linear(75, 455, true).description('.'), "linear 45.5 %, max. 37.5");
    EXPECT_EQ(GradingKey::own(120, {950, 800, 650, 450, 200}, false).description(),
              "eigene Grenzen, max. 60");
    EXPECT_EQ(GradingKey::own(120, {950, 800, 650, 450, 200}, false).kind(), GradingKey::Kind::Own);
    // halvesText drops the fraction for whole points: 110 halves is "55" and 75 halves is "37,5".
    EXPECT_EQ(halvesText(110, ','), "55");
    EXPECT_EQ(halvesText(75, ','), "37,5");
    EXPECT_EQ(halvesText(1, '.'), "0.5");
    EXPECT_EQ(limitText(455, ','), "45,5");
}

TEST(GradingKeyTest, ReadsScoresInHalfPoints) {
    const struct {
        const char* text;
        char separator;
        int halves;
        const char* message;
    } cases[] = {
        {"55", ',', 110, ""},
        {" 37,5 ", ',', 75, ""},
        {"37.50", '.', 75, ""},
        {"12,0", ',', 24, ""},
        {"0", ',', 0, ""},
        {"-0", ',', 0, ""},
        {"60", ',', 120, ""},
        {"0060.000", '.', 120, ""},
        {"60,5", ',', 0, "Die Punktzahl '60,5' ist größer als die Höchstpunktzahl 60"},
        {"99999999999999999999", ',', 0,
         "Die Punktzahl '99999999999999999999' ist größer als die Höchstpunktzahl 60"},
        {"-3", ',', 0, "Die Punktzahl '-3' ist negativ"},
        {"-0,5", ',', 0, "Die Punktzahl '-0,5' ist negativ"},
        {"12,3", ',', 0, "Die Punktzahl '12,3' ist kein Vielfaches von 0,5"},
        {"12,51", ',', 0, "Die Punktzahl '12,51' ist kein Vielfaches von 0,5"},
        {"12.5", ',', 0, "Die Punktzahl '12.5' ist keine gültige Zahl"},
        {"12,", ',', 0, "Die Punktzahl '12,' ist keine gültige Zahl"},
        {",5", ',', 0, "Die Punktzahl ',5' ist keine gültige Zahl"},
        {"", ',', 0, "Die Punktzahl '' ist keine gültige Zahl"},
        {"+5", ',', 0, "Die Punktzahl '+5' ist keine gültige Zahl"},
        {"1e1", ',', 0, "Die Punktzahl '1e1' ist keine gültige Zahl"},
        {"5 5", ',', 0, "Die Punktzahl '5 5' ist keine gültige Zahl"},
    };
    for (const auto& c : cases) {
        if (c.message[0] == '\0') {
            EXPECT_EQ(scoreFromText(c.text, c.separator, 120), c.halves) << c.text;
        } else {
            EXPECT_EQ(messageOf([&] { scoreFromText(c.text, c.separator, 120); }), c.message);
        }
    }
}

TEST(GradingKeyTest, ReadsMaximaAndPercentages) {
    // maximumFromText returns half points: "37,5" gives 75. Unlike the number in the ihk(0)
    // message, its range message quotes the text as typed.
    EXPECT_EQ(maximumFromText("37,5", ','), 75);
    EXPECT_EQ(maximumFromText("1000", ','), 2000);
    EXPECT_EQ(maximumFromText("0.5", '.'), 1);
    EXPECT_EQ(messageOf([] { maximumFromText("0", ','); }),
              "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: '0')");
    EXPECT_EQ(messageOf([] { maximumFromText("1000.5", '.'); }),
              "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: '1000.5')");
    EXPECT_EQ(messageOf([] { maximumFromText("-5", ','); }),
              "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: '-5')");
    EXPECT_EQ(messageOf([] { maximumFromText("60,2", ','); }),
              "Die Höchstpunktzahl '60,2' ist kein Vielfaches von 0,5");
    EXPECT_EQ(messageOf([] { maximumFromText("sechzig", ','); }),
              "Die Höchstpunktzahl 'sechzig' ist keine gültige Zahl");

    // percentFromText returns tenths of a percent. It allows blanks and a '%' sign, and it does
    // not refuse a negative value itself: "-5" gives -50.
    EXPECT_EQ(percentFromText("92", ','), 920);
    EXPECT_EQ(percentFromText(" 45,5 % ", ','), 455);
    EXPECT_EQ(percentFromText("62.50", '.'), 625);
    EXPECT_EQ(percentFromText("-5", '.'), -50);
    EXPECT_EQ(messageOf([] { percentFromText("45,55", ','); }),
              "'45,55' ist keine Prozentzahl mit höchstens einer Nachkommastelle");
    EXPECT_EQ(messageOf([] { percentFromText("%", ','); }),
              "'%' ist keine Prozentzahl mit höchstens einer Nachkommastelle");
}

}  // namespace
}  // namespace noten
