// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stress test's model of the program: the answers a user can give its modal windows, what
// each answer must lead to, the grade files with their known results, and the results an
// entry of grades must show.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <array>
#include <random>
#include <vector>

namespace noten::test::stress {

// The input dialog's field takes at most this many characters.
constexpr int kMaxTextLength = 255;

inline const QString kEntryCaption = QStringLiteral("Einzelnote");
inline const QString kEntryPrompt = QStringLiteral("Einzelnote eingeben (Berechnung bei 0) : ");
inline const QString kFileCaption = QStringLiteral("Notenstatistik aus Datei");
inline const QString kFilePrompt = QStringLiteral("Dateiname (ohne Extension): ");
inline const QString kConvertError = QStringLiteral("'%1' ist kein gültiger Fließkommawert.");
inline const QString kOverflowError = QStringLiteral("Überlauf bei Fließkommaoperation.");
inline const QString kInvalidOpError = QStringLiteral("Fehler bei Fließkommaoperation.");

// A seeded generator that replays the same session from the same seed on every standard
// library: std::mt19937_64 is specified to the bit, its distributions are not, so the bounds
// are taken by remainder.
class Random {
public:
    explicit Random(quint64 seed) : engine_(seed) {}

    int below(int bound) { return static_cast<int>(engine_() % static_cast<quint64>(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937_64 engine_;
};

QString joinedBars(const std::array<int, 6>& bars);

// What the window shows: the three result fields and the six bars.
struct Contents {
    QString mean;
    QString deviation;
    QString count;
    std::array<int, 6> bars{};

    bool operator==(const Contents&) const = default;
    QString describe() const;
};

inline const Contents kBlank{};

// One file in the fixture folder, typed as its path without ".txt".
struct GradeFile {
    QString name;
    bool good = false;
    Contents shows;     // good: the results
    QString boxText;    // damaged: the whole error text, or empty when only
    QString boxPrefix;  // its beginning is known
};

enum class Effect {
    Grade,       // a grade is counted, the dialog comes again
    EndEntry,    // the entry ends and is evaluated
    Typo,        // an error box, then the dialog again
    AskAgain,    // the file does not open: the dialog again, no box
    FileOpens,   // the named file is read
    EndCommand,  // empty or cancelled file name: nothing happens
};

enum class Close { Enter, OkButton, Escape, CancelButton, CloseBox };

struct Answer {
    QString typed;
    Close close = Close::Enter;
    Effect effect = Effect::EndEntry;
    int tenths = 0;                   // Grade: its value in tenths
    QString boxText;                  // Typo: the error box's text
    const GradeFile* file = nullptr;  // FileOpens
};

Answer makeAnswer(const QString& typed, Close close, Effect effect, int tenths = 0);
QString describe(const Answer& answer);

// The text the field keeps of what was typed.
QString fieldText(const QString& typed);

// `tenths` / 10 in German notation, in one of several equivalent spellings.
QString spellTenths(int tenths, Random& random);

// Tenths of a grade: mostly 1 to 6, sometimes below 1 (no bar) or above 6,4 (no bar).
int randomTenths(Random& random);

// The bar a grade of `tenths` / 10 falls into: 1 to 6, or 0 for none. Half grades round up;
// a grade written in tenths never lies close enough to another boundary for the float
// rounding to matter.
int barOf(int tenths);

// Shown values are truncated to tenths: `shown` lies in (exact - 0.1, exact], give or take
// the float rounding of the computation.
bool plausibleTenths(const QString& shown, double exact);

// What an entry of grades (in tenths) must show: bars exactly, mean and deviation computed
// exactly here and compared with plausibleTenths.
struct EntryResults {
    std::array<int, 6> bars{};
    double mean = 0.0;
    double deviation = 0.0;
};
EntryResults entryResults(const std::vector<int>& grades);

enum class Command { None, Entry, File };

// What the running command has been told and must do next.
struct Run {
    Command command = Command::None;
    int answers = 0;
    bool expectBox = false;  // the next modal window must be this error box
    QString boxText;
    QString boxPrefix;
    bool endsAfterBox = false;
    bool finished = false;    // the command must open nothing more
    bool evaluates = false;   // it ends by showing results
    std::vector<int> grades;  // Entry: tenths counted
    const GradeFile* file = nullptr;

    // Takes in what the command must do after `answer`.
    void expect(const Answer& answer);
};

// The grade files of a session in a temporary folder: good ones with their results, damaged
// ones with their error text, and one of junk from the seed.
class GradeFiles {
public:
    // False when the folder could not be made; write() then does nothing.
    bool valid() const { return folder_.isValid(); }
    void write(Random& random);

    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    const std::vector<GradeFile>& good() const { return good_; }
    const std::vector<GradeFile>& damaged() const { return damaged_; }

private:
    QString writeFile(const QString& name, const QByteArray& content);
    void addGood(const QString& name, const QByteArray& content, const Contents& shows);
    void addDamaged(const QString& name, const QByteArray& content, const QString& problem);

    QTemporaryDir folder_;
    std::vector<GradeFile> good_;
    std::vector<GradeFile> damaged_;
};

}  // namespace noten::test::stress
