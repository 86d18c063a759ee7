// SPDX-License-Identifier: GPL-3.0-or-later
#include "stress_model.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace noten::test::stress {

// Joins the six bar counts with single spaces for messages, e.g. {1, 0, 1, 1, 0, 0} gives "1 0 1 1
// 0 0".
QString joinedBars(const std::array<int, 6>& bars) {
    QStringList values;
    for (const int bar : bars) {
        values << QString::number(bar);
    }
    return values.join(QLatin1Char(' '));
}

// Renders the expected window contents on one line, e.g. "'2,5' / '1,2' / '3', Balken 1 0 1 1 0
// 0".
QString Contents::describe() const {
    return QStringLiteral("'%1' / '%2' / '%3', Balken %4")
        .arg(mean, deviation, count, joinedBars(bars));
}

// Leaves boxText empty and file null, so it suits answers that need neither.
Answer makeAnswer(const QString& typed, Close close, Effect effect, int tenths) {
    Answer answer;
    answer.typed = typed;
    answer.close = close;
    answer.effect = effect;
    answer.tenths = tenths;
    return answer;
}

QString describe(const Answer& answer) {
    // Indexed by the numeric value of Close, so the order must match the enum: Enter, OkButton,
    // Escape, CancelButton, CloseBox.
    static const char* const closes[] = {"Enter", "OK", "Esc", "Abbrechen", "Schließfeld"};
    QString typed = answer.typed;
    // Keeps log lines short: a text of 300 spaces becomes its first 16 spaces followed by "…(300
    // Zeichen)".
    if (typed.size() > 40) {
        typed = typed.left(16) + QStringLiteral("…(%1 Zeichen)").arg(answer.typed.size());
    }
    return QStringLiteral("'%1'+%2").arg(typed, closes[static_cast<int>(answer.close)]);
}

// The text the field keeps of what was typed.
QString fieldText(const QString& typed) {
    // Shorter texts come back unchanged; a 300-character text keeps its first 255.
    return typed.left(kMaxTextLength);
}

// `tenths` / 10 in German notation, in one of several equivalent spellings.
QString spellTenths(int tenths, Random& random) {
    // Worked example: 25 gives whole 2 and fraction 5, so plain is "2,5"; 30 gives plain "3".
    const int whole = tenths / 10;
    const int fraction = tenths % 10;
    const QString plain =
        fraction == 0 ? QString::number(whole) : QStringLiteral("%1,%2").arg(whole).arg(fraction);
    // Values 0 to 6 pick a variant, while 7 and 8 fall through to the default, so the plain
    // spelling comes 3 times in 9.
    switch (random.below(9)) {
        case 0:
            // Pads with 1 to 3 leading spaces and 0 to 3 trailing spaces, e.g. "  2,5 ".
            return QString(random.between(1, 3), QLatin1Char(' ')) + plain +
                   QString(random.between(0, 3), QLatin1Char(' '));
        case 1:
            return QLatin1Char('+') + plain;
        case 2:
            return QStringLiteral("00") + plain;
        case 3:
            // Scientific spellings of the same value: 25 becomes "25e-1" here and "250E-2" in the
            // next case.
            return QString::number(tenths) + QStringLiteral("e-1");
        case 4:
            return QString::number(tenths) + QStringLiteral("0E-2");
        case 5:
            // Drops a zero digit: 30 becomes "3," and 5 becomes ",5". Other values keep the plain
            // spelling.
            if (fraction == 0) {
                return QString::number(whole) + QLatin1Char(',');
            }
            return whole == 0 ? QStringLiteral(",%1").arg(fraction) : plain;
        // Zeros fill the text to exactly kMaxTextLength characters, so "2,5" gets 252 of them and
        // the field keeps the whole text.
        case 6:
            // As long as the field takes, leading zeros and all.
            return QString(kMaxTextLength - static_cast<int>(plain.size()), QLatin1Char('0')) +
                   plain;
        default:
            return plain;
    }
}

// Tenths of a grade: mostly 1 to 6, sometimes below 1 (no bar) or above 6,4 (no bar).
int randomTenths(Random& random) {
    // Kind 0 to 6 (70%) gives 1,0 to 6,0, kind 7 gives 0,1 to 0,9, and kind 8 gives 6,1 to 9,9.
    // Kind 9 picks one of 12, 25 or 1000.
    const int kind = random.below(10);
    if (kind < 7) {
        return random.between(10, 60);
    }
    if (kind == 7) {
        return random.between(1, 9);
    }
    if (kind == 8) {
        return random.between(61, 99);
    }
    return random.pick(std::vector<int>{120, 250, 10000});
}

// The bar a grade of `tenths` / 10 falls into: 1 to 6, or 0 for none. Half grades round up;
// a grade written in tenths never lies close enough to another boundary for the float
// rounding to matter.
int barOf(int tenths) {
    // Adding 5 before the integer division rounds halves up: 14 gives 1, 15 gives 2, 64 gives 6,
    // and 65 gives 7, which lies outside 1 to 6 and so returns 0; likewise 4 gives 0.
    const int whole = (tenths + 5) / 10;
    return whole >= 1 && whole <= 6 ? whole : 0;
}

// Shown values are truncated to tenths: `shown` lies in (exact - 0.1, exact], give or take
// the float rounding of the computation.
bool plausibleTenths(const QString& shown, double exact) {
    bool ok = false;
    const double value = QString(shown).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // The slack never drops below 1e-4 and grows with large exact values.
    const double slack = 1e-4 * std::max(1.0, std::abs(exact));
    // Worked example: an exact value of 2.56 accepts "2,5" but rejects "2,6" (above exact) and
    // "2,4" (too far below).
    return ok && value <= exact + slack && value > exact - 0.1 - slack;
}

EntryResults entryResults(const std::vector<int>& grades) {
    EntryResults results;
    double sum = 0.0;
    for (const int tenths : grades) {
        sum += tenths / 10.0;
        // Grades without a bar still count toward the mean and the deviation; only the bars skip
        // them.
        if (const int bar = barOf(tenths); bar != 0) {
            ++results.bars[static_cast<std::size_t>(bar - 1)];
        }
    }
    // Divides by the count, so callers pass a non-empty list; Run::expect sets evaluates only when
    // grades were counted.
    results.mean = sum / static_cast<double>(grades.size());
    double squares = 0.0;
    for (const int tenths : grades) {
        squares += (tenths / 10.0 - results.mean) * (tenths / 10.0 - results.mean);
    }
    // Population deviation, divided by n. Worked example for 2,5 / 1 / 4: the mean is 2.5, the
    // squares sum to 4.5, and the square root of 1.5 is about 1.22, shown as "1,2".
    results.deviation = std::sqrt(squares / static_cast<double>(grades.size()));
    return results;
}

// Called before the answer is typed, so the next window is checked against what this answer must
// cause.
void Run::expect(const Answer& answer) {
    switch (answer.effect) {
        case Effect::Grade:
            // The command stays open for the next grade.
            grades.push_back(answer.tenths);
            break;
        case Effect::EndEntry:
            finished = true;
            // An entry ended with no grades counted shows no results.
            evaluates = !grades.empty();
            break;
        case Effect::Typo:
            // The box comes first and the same question follows, so the command does not end after
            // the box.
            expectBox = true;
            boxText = answer.boxText;
            endsAfterBox = false;
            break;
        case Effect::AskAgain:
            break;
        case Effect::FileOpens:
            // FileOpens answers always carry a file. A good file ends the command with its
            // results; a damaged one expects its error box and ends after it.
            if (answer.file->good) {
                finished = true;
                evaluates = true;
                file = answer.file;
            } else {
                expectBox = true;
                boxText = answer.file->boxText;
                boxPrefix = answer.file->boxPrefix;
                endsAfterBox = true;
            }
            break;
        case Effect::EndCommand:
            finished = true;
            break;
    }
}

// Writes "<name>.txt" into the temporary folder and returns the path without ".txt", which is what
// a user types. A failed open or a short write stops the test.
QString GradeFiles::writeFile(const QString& name, const QByteArray& content) {
    const QString base = folder_.filePath(name);
    QFile file(base + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("cannot write the test file %s", qPrintable(file.fileName()));
    }
    return base;
}

void GradeFiles::addGood(const QString& name, const QByteArray& content, const Contents& shows) {
    // Good files carry their expected window contents, and their box fields stay empty.
    good_.push_back(GradeFile{writeFile(name, content), true, shows, {}, {}});
}

// `problem` follows the quoted file name; an empty one is not checked.
void GradeFiles::addDamaged(const QString& name, const QByteArray& content,
                            const QString& problem) {
    GradeFile file{writeFile(name, content), false, {}, {}, {}};
    // The prefix is the quoted file name with its extension, so a box whose problem text is
    // unknown can still be matched by its beginning.
    file.boxPrefix = QStringLiteral("'%1.txt'").arg(file.name);
    if (!problem.isEmpty()) {
        file.boxText = file.boxPrefix + problem;
    }
    damaged_.push_back(file);
}

void GradeFiles::write(Random& random) {
    // "klasse" reads three grades: 2.5, 1 and 4. The mean is 2,5 and the deviation 1,2, and 2.5
    // rounds up into bar 3.
    addGood("klasse", "3\n2.5 1 4\n", {"2,5", "1,2", "3", {1, 0, 1, 1, 0, 0}});
    addGood("sechser",
            "2\r\n6 6\r\n\x1a"
            "kaputt",
            {"6", "0", "2", {0, 0, 0, 0, 0, 2}});
    addGood("einzeln", "1\n5", {"5", "0", "1", {0, 0, 0, 0, 1, 0}});
    // Only the counted four grades are read, so the text after them, like the bytes after "6 6"
    // above, must not change the results.
    addGood("rest", "4\n1 2\n3\t4 und danach nichts Lesbares",
            {"2,5", "1,1", "4", {1, 1, 1, 1, 0, 0}});
    QByteArray full = "1000\n";
    for (int i = 0; i < 1000; ++i) {
        full += i % 2 == 0 ? "2 " : "4\n";
    }
    // 500 twos and 500 fours give mean 3, deviation 1, and 500 in each of bars 2 and 4. 1000 is
    // the largest accepted count, and "zuviel" with 1001 is rejected.
    addGood("voll", full, {"3", "1", "1000", {0, 500, 0, 500, 0, 0}});

    addDamaged("kurz", "4\n2 3\n", " enthält nur 2 von 4 Noten.");
    addDamaged("komma", "3\n2 1 2,5\n", ": Note 3 ('2,5') ist keine gültige Zahl.");
    addDamaged("null", "0\n", " enthält keine Noten.");
    addDamaged("zuviel", "1001\n1\n", " enthält mehr als 1000 Noten.");
    addDamaged("leer", "", " enthält keine gültige Notenanzahl.");
    addDamaged("leerzeichen", " \n\t\r\n", " enthält keine gültige Notenanzahl.");
    addDamaged("punkt", "2.5\n1 2\n", " enthält keine gültige Notenanzahl.");
    addDamaged("negativ", "-3\n1 2 3\n", " enthält eine negative Notenanzahl.");
    // Junk from the seed, after a byte that no count begins with.
    QByteArray junk(1, '\xff');
    // The random bytes change the error text, so "schrott" passes an empty problem and only its
    // quoted name is checked.
    const int junkSize = random.between(1, 600);
    for (int i = 0; i < junkSize; ++i) {
        junk += static_cast<char>(random.below(256));
    }
    addDamaged("schrott", junk, QString());
    // 1e39 is a valid number whose error text does not start with the file name, so it is added
    // directly with the exact text and an empty prefix.
    GradeFile huge{writeFile("riesig", "2\n3 1e39\n"), false, {}, kInvalidOpError, {}};
    damaged_.push_back(huge);
}

}  // namespace noten::test::stress
