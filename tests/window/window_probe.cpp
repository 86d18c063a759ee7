// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main window, with its error box, in a real window, telling on standard output
// what it shows, for the scripts that drive it with real key presses under Xvfb. A line is
// printed whenever what it describes changes:
//   results mean=2,5 deviation=0,5 count=2 bars=0 1 1 0 0 0 tip=...
//   dialog title=Einzelnote question=1 notice=... field=... selected=...
//   box text=...         (as each error box shows)
//   points rows=55,5|40 focus=scoreEdit3   (the points dialog: its list, where the keys go)
//   title Punkte (Eingabe) – IHK, max. 60  (the chart's title line)
//   painted n            (at every paint of the main window: it keeps drawing)
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/error_box_reporter.h"
#include "app/german_translations.h"
#include "chart/distribution_chart.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"
#include "ui/tform1.h"

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString fieldText(const QWidget& form, const char* name) {
    const auto* field = form.findChild<QLabel*>(QLatin1String(name));
    return field != nullptr ? field->text() : QString();
}

QString results(const QWidget& form) {
    QStringList bars;
    if (const auto* chart = form.findChild<noten::DistributionChart*>(QStringLiteral("VCF"))) {
        for (int column = 1; column <= 6; ++column) {
            bars << QString::number(chart->value(column));
        }
    }
    const auto* count = form.findChild<QLabel*>(QStringLiteral("Label6"));
    return QStringLiteral("results mean=%1 deviation=%2 count=%3 bars=%4 tip=%5")
        .arg(fieldText(form, "Label4"), fieldText(form, "Label5"), fieldText(form, "Label6"),
             bars.join(QLatin1Char(' ')), count != nullptr ? count->toolTip() : QString());
}

// The visible input dialogs and error boxes.
QStringList windows() {
    QStringList lines;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isWindow() || !widget->isVisible()) {
            continue;
        }
        if (widget->objectName() == QLatin1String("inputTextDialog")) {
            const auto* edit = widget->findChild<QLineEdit*>(QStringLiteral("inputTextEdit"));
            const auto* notice = widget->findChild<QLabel*>(QStringLiteral("inputTextNotice"));
            lines << QStringLiteral("dialog title=%1 question=%2 notice=%3 field=%4 selected=%5")
                         .arg(widget->windowTitle(), widget->property("questionNumber").toString(),
                              notice != nullptr ? notice->accessibleName() : QString(),
                              edit != nullptr ? edit->text() : QString(),
                              edit != nullptr ? edit->selectedText() : QString());
        }
        if (widget->objectName() == QLatin1String("pointsDialog")) {
            QStringList rows;
            for (int row = 1;; ++row) {
                const auto* edit =
                    widget->findChild<QLineEdit*>(QStringLiteral("scoreEdit%1").arg(row));
                if (edit == nullptr) {
                    break;
                }
                rows << edit->text();
            }
            const QWidget* focused = widget->focusWidget();
            lines << QStringLiteral("points rows=%1 focus=%2")
                         .arg(rows.join(QLatin1Char('|')),
                              focused != nullptr ? focused->objectName() : QString());
        }
    }
    lines.sort();
    return lines;
}

// Counts the paints of the main window and tells every error box as it is shown, however
// briefly.
class Watcher : public QObject {
public:
    explicit Watcher(QWidget& form) : form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == &form_) {
            ++paints_;
            say(QStringLiteral("painted %1").arg(paints_));
        }
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                say(QStringLiteral("box text=%1").arg(box->text()));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& form_;
    int paints_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    noten::setupFloatingPointEnvironment();
    QApplication application(argc, argv);
    noten::installGermanTranslations(application);
    noten::GradeStatistics statistics;
    noten::ErrorBoxReporter errors;
    noten::TForm1 form(statistics, errors);
    Watcher watcher(form);
    application.installEventFilter(&watcher);
    form.show();

    QString shownResults;
    QString shownTitle;
    QStringList shownWindows;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (const QString now = results(form); now != shownResults) {
            shownResults = now;
            say(now);
        }
        if (const auto* chart = form.findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
            chart != nullptr && chart->title() != shownTitle) {
            shownTitle = chart->title();
            say(QStringLiteral("title ") + shownTitle);
        }
        if (const QStringList now = windows(); now != shownWindows) {
            for (const QString& line : now) {
                if (!shownWindows.contains(line)) {
                    say(line);
                }
            }
            shownWindows = now;
        }
    });
    watch.start(10);
    return QApplication::exec();
}
