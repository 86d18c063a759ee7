// SPDX-License-Identifier: GPL-3.0-or-later
// A long seeded random session on the real main window, drawn offscreen: the four buttons,
// clicked, pressed with Space or Enter; texts typed into the input dialogs (grades written in
// many ways, typing mistakes, very long texts, blanks, huge values), confirmed or cancelled;
// good, damaged and missing grade files; every error box acknowledged. A robot on a timer
// answers the modal windows inside the commands' nested event loops and knows what each
// answer must lead to. After every step the window must be back at rest with sane contents.
//
// NOTEN_STRESS_SEED replays a session, NOTEN_STRESS_STEPS sets its length. The seed is
// printed at the start and in every failure. The model of what each answer must lead to is in
// stress_model.h, the robot in stress_robot.h.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "app/german_translations.h"
#include "chart/distribution_chart.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"
#include "stress_model.h"
#include "stress_robot.h"
#include "support/drawn_chart.h"
#include "support/german_test_main.h"
#include "support/shown_main_window.h"
#include "ui/tform1.h"

using noten::test::ShownMainWindow;
using namespace noten::test::stress;

namespace {

// The seed of the replayed session; any other is chosen by the clock or the environment.
constexpr quint64 kFixedSeed = 20240611;
// Enough to meet every kind of answer many times, short enough for every CI run.
constexpr int kDefaultSteps = 1200;

// The offscreen platform warns about every fixed-size dialog; thousands of these would bury
// the test's own output. Everything else goes on to Qt Test.
QtMessageHandler qtTestHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints"))) {
        return;
    }
    qtTestHandler(type, context, message);
}

quint64 environmentNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

}  // namespace

// One random session: the program under test, the fixture files, the robot and the checks.
class StressSession {
public:
    StressSession(quint64 seed, int steps)
        : seed_(seed), steps_(steps), random_(seed), log_(seed), robot_(random_, files_, log_) {}

    // Runs the session; returns a description of the first failure, or an empty string.
    QString run() {
        if (!files_.valid()) {
            return QStringLiteral("no temporary folder");
        }
        files_.write(random_);
        startProgram();
        robot_.start();
        QString problem = atRest(kBlank);
        while (problem.isEmpty() && log_.step < steps_) {
            ++log_.step;
            problem = randomStep();
        }
        if (problem.isEmpty()) {
            ++log_.step;
            problem = finalEvaluations();
        }
        robot_.stop();
        qInfo("seed %llu: %d dialogs answered, %d error boxes, %d evaluations shown",
              static_cast<unsigned long long>(seed_), robot_.dialogs(), robot_.boxes(),
              evaluations_);
        program_.reset();
        if (!problem.isEmpty()) {
            // Qt Test shortens long failure messages: the steps that led here go first.
            log_.print();
            const QString where = log_.step > steps_ ? QStringLiteral("the final evaluations")
                                                     : QStringLiteral("step %1").arg(log_.step);
            return QStringLiteral(
                       "seed %1 (replay: NOTEN_STRESS_SEED=%1 NOTEN_STRESS_STEPS=%2 "
                       "gui_stress_test "
                       "freshSeed), "
                       "%3: %4")
                .arg(seed_)
                .arg(steps_)
                .arg(where, problem);
        }
        return {};
    }

private:
    // ---- the program

    void startProgram() {
        program_.reset();
        program_ = std::make_unique<ShownMainWindow>();
    }

    void showForm() {
        if (!program_->show()) {
            robot_.problems() << QStringLiteral("the main window did not become active");
        }
    }

    QPushButton* button(int number) const {
        return program_->form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(number));
    }

    // Clicks, or presses Space or Enter on, a button: the handler runs to its end, nested
    // event loops included, before this returns.
    void press(int number) {
        QPushButton* target = button(number);
        switch (random_.below(3)) {
            case 0:
                log_.add(QStringLiteral("Klick auf Button%1").arg(number));
                QTest::mouseClick(target, Qt::LeftButton);
                break;
            case 1:
                log_.add(QStringLiteral("Leertaste auf Button%1").arg(number));
                target->setFocus(Qt::TabFocusReason);
                QTest::keyClick(target, Qt::Key_Space);
                break;
            default:
                log_.add(QStringLiteral("Enter auf Button%1").arg(number));
                target->setFocus(Qt::TabFocusReason);
                QTest::keyClick(target, Qt::Key_Return);
                break;
        }
    }

    Contents shown(QString* problem) const {
        Contents display;
        const auto text = [this](const char* name) {
            auto* label = program_->form.findChild<QLabel*>(QLatin1String(name));
            return label ? label->text() : QStringLiteral("<kein %1>").arg(name);
        };
        display.mean = text("Label4");
        display.deviation = text("Label5");
        display.count = text("Label6");
        auto* chart = program_->form.findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
        if (chart == nullptr) {
            *problem = QStringLiteral("the chart is gone");
            return display;
        }
        for (int column = 1; column <= 6; ++column) {
            const int value = chart->value(column);
            if (value < 0) {
                *problem = QStringLiteral("bar %1 holds %2").arg(column).arg(value);
            }
            display.bars[static_cast<std::size_t>(column - 1)] = value;
        }
        // The bar drawn is the value held.
        if (const QString drawn = noten::test::barsDrawnAsHeld(*chart); !drawn.isEmpty()) {
            *problem = drawn;
        }
        return display;
    }

    // ---- the step chooser

    QString randomStep() {
        QString problem;
        const Contents before = shown(&problem);
        if (!problem.isEmpty()) {
            return problem;
        }
        const int roll = random_.below(100);
        if (roll < 40) {
            return command(Command::Entry, before);
        }
        if (roll < 80) {
            return command(Command::File, before);
        }
        if (roll < 90) {
            press(4);
            return atRest(kBlank);
        }
        if (roll < 97) {
            return filteredEnter(before);
        }
        return quit(before);
    }

    QString command(Command which, const Contents& before) {
        robot_.begin(which);
        press(which == Command::Entry ? 1 : 3);
        const Run done = robot_.end();
        if (!robot_.problems().isEmpty()) {
            return robot_.problems().join(QStringLiteral("; "));
        }
        if (done.expectBox) {
            return QStringLiteral("the command ended without the error box '%1'")
                .arg(done.boxText.isEmpty() ? done.boxPrefix + QStringLiteral("…") : done.boxText);
        }
        if (!done.finished) {
            return QStringLiteral("the command ended without asking again");
        }
        if (!done.evaluates) {
            return atRest(before);
        }
        ++evaluations_;
        if (which == Command::File) {
            QString problem = atRest(done.file->shows);
            return problem.isEmpty() ? consistentRecord() : problem;
        }
        return afterEntry(done.grades);
    }

    // Shift, Ctrl or Alt with Enter on a button clicks nothing.
    QString filteredEnter(const Contents& before) {
        const int number = random_.between(1, 4);
        const Qt::KeyboardModifier modifier = random_.pick(std::vector<Qt::KeyboardModifier>{
            Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier});
        const QString held = modifier == Qt::ShiftModifier     ? QStringLiteral("Umschalt")
                             : modifier == Qt::ControlModifier ? QStringLiteral("Strg")
                                                               : QStringLiteral("Alt");
        log_.add(QStringLiteral("%1+Enter auf Button%2").arg(held).arg(number));
        button(number)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(number), Qt::Key_Return, modifier);
        return robot_.problems().isEmpty() ? atRest(before)
                                           : robot_.problems().join(QStringLiteral("; "));
    }

    // Quit closes the window; then it is shown again, or a new program starts.
    QString quit(const Contents& before) {
        if (random_.percent(70)) {
            press(2);
        } else {
            log_.add(QStringLiteral("Schließfeld des Hauptfensters"));
            program_->form.windowHandle()->close();
        }
        if (!robot_.problems().isEmpty()) {
            return robot_.problems().join(QStringLiteral("; "));
        }
        if (program_->form.isVisible()) {
            return QStringLiteral("Quit left the main window open");
        }
        if (QString stray = strayWindow(); !stray.isEmpty()) {
            return stray;
        }
        if (random_.percent(50)) {
            log_.add(QStringLiteral("  Fenster wieder gezeigt"));
            showForm();
            return atRest(before);
        }
        log_.add(QStringLiteral("  neues Programm"));
        startProgram();
        return atRest(kBlank);
    }

    // ---- the checks

    // No window left over, and the fields show `expected`.
    QString atRest(const Contents& expected) {
        if (!robot_.problems().isEmpty()) {
            return robot_.problems().join(QStringLiteral("; "));
        }
        QString problem = strayWindow();
        if (!problem.isEmpty()) {
            return problem;
        }
        if (!program_->form.isVisible()) {
            return QStringLiteral("the main window is gone");
        }
        const Contents display = shown(&problem);
        if (problem.isEmpty()) {
            problem = saneTexts(display);
        }
        if (problem.isEmpty() && !(display == expected)) {
            problem = QStringLiteral("the window shows %1, expected %2")
                          .arg(display.describe(), expected.describe());
        }
        return problem;
    }

    static QString strayWindow() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            return QStringLiteral("modal window '%1' left behind").arg(modal->windowTitle());
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->objectName() != QLatin1String("Form1") &&
                widget->windowType() != Qt::ToolTip) {
                return QStringLiteral("window '%1' (%2) left open")
                    .arg(widget->windowTitle(), widget->metaObject()->className());
            }
        }
        return {};
    }

    static QString saneTexts(const Contents& display) {
        static const QRegularExpression tenths(
            QStringLiteral("^(|0|-?[1-9][0-9]*(,[1-9])?|-?0,[1-9])$"));
        static const QRegularExpression count(QStringLiteral("^(|-?[0-9]+)$"));
        if (!tenths.match(display.mean).hasMatch() || !tenths.match(display.deviation).hasMatch() ||
            !count.match(display.count).hasMatch()) {
            return QStringLiteral("malformed results %1").arg(display.describe());
        }
        return {};
    }

    // The count and bars are those of the grades typed, mean and deviation their values
    // truncated to tenths.
    QString afterEntry(const std::vector<int>& grades) {
        QString problem;
        const Contents display = shown(&problem);
        if (problem.isEmpty()) {
            problem = saneTexts(display);
        }
        if (!problem.isEmpty()) {
            return problem;
        }
        const EntryResults expected = entryResults(grades);
        if (display.count != QString::number(grades.size()) || display.bars != expected.bars ||
            !plausibleTenths(display.mean, expected.mean) ||
            !plausibleTenths(display.deviation, expected.deviation)) {
            return QStringLiteral(
                       "after %1 grades the window shows %2, expected count %1, "
                       "bars %3, mean %4, deviation %5")
                .arg(grades.size())
                .arg(display.describe(), joinedBars(expected.bars))
                .arg(expected.mean)
                .arg(expected.deviation);
        }
        problem = atRest(display);
        return problem.isEmpty() ? consistentRecord() : problem;
    }

    // After an evaluation the record is what the window shows.
    QString consistentRecord() const {
        QString problem;
        const Contents display = shown(&problem);
        const noten::GradeStatistics& record = program_->statistics;
        int tallied = 0;
        bool matches = display.count == QString::number(record.gradeCount);
        for (int bar = 1; bar <= 6; ++bar) {
            const int value = record.gradeTally[static_cast<std::size_t>(bar)];
            tallied += value;
            matches =
                matches && value >= 0 && value == display.bars[static_cast<std::size_t>(bar - 1)];
        }
        if (!matches || tallied > record.gradeCount) {
            return QStringLiteral("record: count %1, tally sum %2; window: %3")
                .arg(record.gradeCount)
                .arg(tallied)
                .arg(display.describe());
        }
        return problem;
    }

    // The evaluations of a known entry and a known file still give the right results.
    QString finalEvaluations() {
        log_.add(QStringLiteral("Abschluss: 2, 3, 0"));
        robot_.force({makeAnswer(QStringLiteral("2"), Close::Enter, Effect::Grade, 20),
                      makeAnswer(QStringLiteral("3"), Close::Enter, Effect::Grade, 30),
                      makeAnswer(QStringLiteral("0"), Close::Enter, Effect::EndEntry)});
        QString problem;
        const Contents before = shown(&problem);
        if (problem.isEmpty()) {
            problem = command(Command::Entry, before);
        }
        if (problem.isEmpty()) {
            problem = atRest(Contents{"2,5", "0,5", "2", {0, 1, 1, 0, 0, 0}});
        }
        if (!problem.isEmpty()) {
            return problem;
        }
        log_.add(QStringLiteral("Abschluss: Klassendatei"));
        const GradeFile& klasse = files_.good().front();
        Answer name = makeAnswer(klasse.name, Close::Enter, Effect::FileOpens);
        name.file = &klasse;
        robot_.force({name});
        problem = command(Command::File, before);
        if (problem.isEmpty()) {
            problem = atRest(Contents{"2,5", "1,2", "3", {1, 0, 1, 1, 0, 0}});
        }
        return problem;
    }

    const quint64 seed_;
    const int steps_;
    Random random_;
    SessionLog log_;
    GradeFiles files_;
    StressRobot robot_;
    int evaluations_ = 0;
    std::unique_ptr<ShownMainWindow> program_;
};

class GuiStressTest : public QObject {
    Q_OBJECT

private:
    static void runSession(quint64 seed) {
        const int steps = static_cast<int>(environmentNumber("NOTEN_STRESS_STEPS", kDefaultSteps));
        qInfo("seed %llu, %d steps", static_cast<unsigned long long>(seed), steps);
        StressSession session(seed, steps);
        const QString problem = session.run();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private slots:
    void initTestCase() {
        qtTestHandler = qInstallMessageHandler(dropSizeHintWarnings);
        noten::setupFloatingPointEnvironment();
        QVERIFY(noten::installGermanTranslations(*qApp));
    }

    void cleanupTestCase() { qInstallMessageHandler(qtTestHandler); }

    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    // The same session every run, so a change that breaks it is seen at once.
    void fixedSeed() { runSession(kFixedSeed); }

    // A new session every run, or the one NOTEN_STRESS_SEED names.
    void freshSeed() {
        runSession(environmentNumber("NOTEN_STRESS_SEED",
                                     static_cast<quint64>(QDateTime::currentMSecsSinceEpoch())));
    }
};

// Shown numbers follow the German locale whatever the environment says.
NOTEN_GERMAN_TEST_MAIN(GuiStressTest)

#include "gui_stress_test.moc"
