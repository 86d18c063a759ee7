// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on its real widgets: layout and look, tooltips, keyboard, the result
// display, "Clear", and an error inside a handler.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "app/error_box_reporter.h"
#include "app/german_translations.h"
#include "chart/distribution_chart.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "stats/grade_statistics.h"
#include "support/drawn_chart.h"
#include "support/modal_answerer.h"
#include "support/shown_main_window.h"
#include "ui/application_title.h"
#include "ui/tform1.h"

namespace {

const QColor kAqua(0, 255, 255);
const QColor kYellow(255, 255, 0);

// Compared exactly against palette entries and grabbed pixels: aqua is the window background and
// yellow the fill of the three result fields.
template <typename T = QWidget>
T* control(const QWidget& form, const char* name) {
    // findChild<T*> searches all descendants and also yields null when the named child is not a T,
    // so a wrong type aborts the run through qFatal just as a missing name does.
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("control %s missing", name);
    }
    return widget;
}

noten::DistributionChart* chartOf(const QWidget& form) {
    return control<noten::DistributionChart>(form, "VCF");
}

// Reads chart columns 1 to 6. Tally index 0 is never shown, so the tally {0, 1, 2, 0, 1, 1, 1}
// gives {1, 2, 0, 1, 1, 1}.
QList<int> bars(const QWidget& form) {
    noten::DistributionChart* chart = chartOf(form);
    // The bars drawn are the values held.
    if (!noten::test::barsDrawnAsHeld(*chart).isEmpty()) {
        return {};
    }
    QList<int> values;
    for (int column = 1; column <= 6; ++column) {
        values.append(chart->value(column));
    }
    return values;
}

// Always in the order mean, deviation, count, which matches the captions Label1 to Label3 above
// the fields at y 32, 96 and 176.
QStringList resultTexts(const QWidget& form) {
    return {control<QLabel>(form, "Label4")->text(), control<QLabel>(form, "Label5")->text(),
            control<QLabel>(form, "Label6")->text()};
}

// The result fields as assistive tools read them.
QStringList resultNames(const QWidget& form) {
    // Reads the name from the accessibility interface rather than QWidget::accessibleName. The
    // checks below expect it to follow the text, for example "Mittelwert 3,5" when filled and
    // "Mittelwert, leer" when blank.
    QStringList names;
    for (const char* name : {"Label4", "Label5", "Label6"}) {
        names.append(
            QAccessible::queryAccessibleInterface(control(form, name))->text(QAccessible::Name));
    }
    return names;
}

using ShownWindow = noten::test::ShownMainWindow;

// Types the answers one after another into the input dialogs as they come, confirming each.
void answerInputs(QStringList answers) {
    // An empty list installs no handler, which ends the chain of handlers built below.
    if (answers.isEmpty()) {
        return;
    }
    // The lambda owns its own copy of the list and is mutable, so takeFirst consumes that copy.
    // For {"2", "0"}, the first dialog gets "2" and installs a handler for {"0"}, and the next
    // dialog gets "0" and installs nothing.
    noten::test::whenModal<QDialog>([answers](QDialog* dialog) mutable {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("inputTextEdit"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        // A dialog without the expected edit and button is rejected, so it does not stay open and
        // block the test.
        if (edit == nullptr || ok == nullptr) {
            dialog->reject();
            return;
        }
        // The text is set before the click, so the dialog accepts the answer rather than an empty
        // field.
        edit->setText(answers.takeFirst());
        ok->click();
        // The next handler is armed only after this dialog is confirmed, so each dialog in turn
        // gets the next answer.
        answerInputs(answers);
    });
}

void hideTooltip() {
    QToolTip::hideText();
    // Waits in the event loop until the tooltip reports hidden, so the next check starts with no
    // tooltip left over from earlier.
    QTRY_VERIFY(!QToolTip::isVisible());
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all test functions, so every window built below has the translations it
    // installs.
    void initTestCase() { noten::installGermanTranslations(*QCoreApplication::instance()); }

    // Checks a form that was built but never shown: fixed geometry and position, aqua background,
    // an 11-pixel sans-serif font, and no layout.
    void window() {
        noten::GradeStatistics statistics;
        noten::ErrorBoxReporter errors;
        noten::TForm1 form(statistics, errors);
        QCOMPARE(form.windowTitle(), QStringLiteral("Notenstatistik"));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.size(), QSize(400, 274));
        QCOMPARE(form.pos(), QPoint(210, 114));
        QCOMPARE(form.palette().color(QPalette::Window), kAqua);
        QVERIFY(form.autoFillBackground());
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.font().styleHint(), QFont::SansSerif);
        // Without a layout the children keep absolute positions, which resizingMovesNothing relies
        // on.
        QCOMPARE(form.layout(), nullptr);
        QVERIFY(!form.isVisible());
    }

    // The eleven rows match the eleven direct children counted in resizingMovesNothing.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        // A negative width marks captions that size themselves. For these rows controls compares
        // the size with sizeHint instead of the rectangle and expects left alignment.
        QTest::addColumn<QRect>("geometry");  // width -1: the size of the text
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("accessibleName");
        // Captions size themselves to their text.
        QTest::newRow("Label1") << "Label1"
                                << "QLabel"
                                << "Mittelwert" << QRect(6, 11, -1, -1) << 16 << "Mittelwert";
        QTest::newRow("Label2") << "Label2"
                                << "QLabel"
                                << "Abweichung" << QRect(8, 73, -1, -1) << 13 << "Abweichung";
        QTest::newRow("Label3") << "Label3"
                                << "QLabel"
                                << "Anzahl" << QRect(8, 152, -1, -1) << 16 << "Anzahl";
        // The result fields, blank from the start.
        QTest::newRow("Label4") << "Label4"
                                << "QLabel"
                                << "" << QRect(8, 32, 73, 25) << 19 << "Mittelwert, leer";
        QTest::newRow("Label5") << "Label5"
                                << "QLabel"
                                << "" << QRect(8, 96, 73, 25) << 19 << "Abweichung, leer";
        QTest::newRow("Label6") << "Label6"
                                << "QLabel"
                                << "" << QRect(8, 176, 73, 25) << 19 << "Anzahl, leer";
        QTest::newRow("Button1") << "Button1"
                                 << "QPushButton"
                                 << "Noten eingeben" << QRect(9, 239, 104, 25) << 11
                                 << "Noten eingeben";
        QTest::newRow("Button2") << "Button2"
                                 << "QPushButton"
                                 << "Quit" << QRect(313, 239, 75, 25) << 11 << "Quit";
        QTest::newRow("Button3") << "Button3"
                                 << "QPushButton"
                                 << "Datei auswerten" << QRect(123, 237, 94, 25) << 11
                                 << "Datei auswerten";
        QTest::newRow("Button4") << "Button4"
                                 << "QPushButton"
                                 << "Clear" << QRect(227, 237, 75, 25) << 11 << "Clear";
        // The class name is compared with the namespace included, as metaObject reports it.
        QTest::newRow("VCF") << "VCF"
                             << "noten::DistributionChart"
                             << "" << QRect(92, 13, 293, 212) << 11 << "Notenverteilung";
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(int, pixelSize);
        QFETCH(QString, accessibleName);
        noten::GradeStatistics statistics;
        noten::ErrorBoxReporter errors;
        noten::TForm1 form(statistics, errors);
        // The name goes through Latin-1 because control takes a plain C string.
        auto* widget = control(form, name.toLatin1().constData());
        QCOMPARE(widget->parentWidget(), &form);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        QCOMPARE(widget->accessibleName(), accessibleName);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->wordWrap(), false);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            // The auto-sized captions take this branch. The fixed yellow result fields take the
            // else branch, centred and filled.
            if (geometry.width() < 0) {
                QCOMPARE(label->size(), label->sizeHint());
                QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
            } else {
                QCOMPARE(label->size(), geometry.size());
                QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
                QVERIFY(label->autoFillBackground());
                QCOMPARE(label->palette().color(QPalette::Window), kYellow);
            }
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            QCOMPARE(button->size(), geometry.size());
            QVERIFY(!button->isDefault());
        } else {
            QCOMPARE(widget->size(), geometry.size());
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
    }

    // The five widgets with a tooltip, followed by the six that must show nothing when the pointer
    // rests on them.
    void tooltips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("Label4") << "Label4"
                                << "wird doch berechnet!";
        QTest::newRow("Label6") << "Label6"
                                << "zählt das Programm";
        QTest::newRow("Button1") << "Button1"
                                 << "Einzelnoten eingeben, Berechnung nach Eingabe von 0";
        QTest::newRow("Button2") << "Button2"
                                 << "Programm beenden";
        QTest::newRow("VCF") << "VCF"
                             << "Notenverteilung";
        for (const char* name : {"Label1", "Label2", "Label3", "Label5", "Button3", "Button4"}) {
            QTest::newRow(name) << name << "";
        }
    }
    void tooltips() {
        QFETCH(QString, name);
        QFETCH(QString, tooltip);
        // Unlike window and controls, this uses a shown window, so mapToGlobal gives a real screen
        // point for the tooltip.
        ShownWindow shown;
        QWidget* widget = control(shown.form, name.toLatin1().constData());
        QCOMPARE(widget->toolTip(), tooltip);
        if (!tooltip.isEmpty()) {
            // The 2500 ms display time is checked only where there is a tooltip to display.
            QCOMPARE(widget->toolTipDuration(), 2500);
        }
        // What the pointer resting there brings up.
        hideTooltip();
        QWidget* target = widget;
        const QPoint inside = target->rect().center();
        // A QHelpEvent sent directly stands for the resting pointer and does not wait for the
        // wake-up delay. A widget with an empty tooltip must bring up nothing.
        QHelpEvent help(QEvent::ToolTip, inside, target->mapToGlobal(inside));
        QCoreApplication::sendEvent(target, &help);
        QCOMPARE(QToolTip::isVisible(), !tooltip.isEmpty());
        if (!tooltip.isEmpty()) {
            QCOMPARE(QToolTip::text(), tooltip);
        }
        hideTooltip();
    }

    // While no tooltip is visible, the style reports a 500 ms wake-up delay for each widget with a
    // tooltip. Once any tooltip is up it reports 50 ms, so moving to a neighbouring widget brings
    // up its tooltip almost at once.
    void tooltipWakeUpDelays() {
        ShownWindow shown;
        hideTooltip();
        QList<QWidget*> targets;
        for (const char* name : {"Label4", "Label6", "Button1", "Button2"}) {
            targets.append(control(shown.form, name));
        }
        targets.append(chartOf(shown.form));
        for (QWidget* target : targets) {
            QCOMPARE(target->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, target),
                     500);
        }
        QWidget* button1 = control(shown.form, "Button1");
        // Only makes some tooltip visible; its text "x" is never checked.
        QToolTip::showText(button1->mapToGlobal(QPoint(5, 5)), QStringLiteral("x"), button1);
        QVERIFY(QToolTip::isVisible());
        for (QWidget* target : targets) {
            QCOMPARE(target->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, target),
                     50);
        }
        hideTooltip();
    }

    // The pointer coming to rest brings the tooltip up, and it goes again by itself.
    void tooltipOnRestThenHidden() {
        ShownWindow shown;
        hideTooltip();
        QWidget* label4 = control(shown.form, "Label4");
        QTest::mouseMove(shown.form.windowHandle(), label4->geometry().center());
        // 3000 ms leaves room for the 500 ms wake-up delay, and the 6000 ms below leaves room for
        // the 2500 ms display time before the tooltip hides itself.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), QStringLiteral("wird doch berechnet!"));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);

        QWidget* label5 = control(shown.form, "Label5");
        QTest::mouseMove(shown.form.windowHandle(), label5->geometry().center());
        // Label5 has no tooltip, so one second, twice the wake-up delay, must pass with nothing
        // shown.
        QTest::qWait(1000);
        QVERIFY(!QToolTip::isVisible());
    }

    void focusAndTabOrder() {
        ShownWindow shown;
        // Focus starts on Button1. Tab order is not screen order: Quit at x 313 comes before
        // "Datei auswerten" at x 123.
        QCOMPARE(QApplication::focusWidget(), control(shown.form, "Button1"));
        for (const char* next : {"Button2", "Button3", "Button4", "Button1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
        // Backtab from Button1 wraps to Button4, the last in the cycle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button4"));
    }

    // Only unmodified Return, keypad Enter (which carries KeypadModifier) and Space click the
    // focused button. Any modifier on Return or Enter, or Escape, gives no click.
    void keysClickTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << 0;
        QTest::newRow("Shift+keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    }
    void keysClickTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        ShownWindow shown;
        auto* clear = control<QPushButton>(shown.form, "Button4");
        // Gives Clear the focus as if the user had tabbed to it.
        clear->setFocus(Qt::TabFocusReason);
        QSignalSpy spy(clear, &QPushButton::clicked);
        // Key and modifiers travel as int through the data table and are cast back here.
        QTest::keyClick(clear, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(spy.size(), clicks);
        // The window stays visible in every row, so Escape does not close it.
        QVERIFY(shown.form.isVisible());
    }

    void enterOnQuitClosesTheWindow() {
        ShownWindow shown;
        // One Tab moves focus from Button1 to Quit, and Return on Quit hides the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* quit = control(shown.form, "Button2");
        QCOMPARE(QApplication::focusWidget(), quit);
        QTest::keyClick(quit, Qt::Key_Return);
        QVERIFY(!shown.form.isVisible());
    }

    void resizingMovesNothing() {
        ShownWindow shown;
        QList<QRect> before;
        const QList<QWidget*> widgets =
            shown.form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // The eleven children from controls_data; their geometry is recorded before any resize.
        QCOMPARE(widgets.size(), 11);
        for (QWidget* widget : widgets) {
            before.append(widget->geometry());
        }
        // The window shrinks below and grows beyond its 400×274 start size, and each child keeps
        // its rectangle.
        for (const QSize& size : {QSize(150, 100), QSize(900, 700)}) {
            shown.form.resize(size);
            // Polls because a resize of a shown window may be applied through the window system
            // later.
            QTRY_COMPARE(shown.form.size(), size);
            for (qsizetype i = 0; i < widgets.size(); ++i) {
                QCOMPARE(widgets[i]->geometry(), before[i]);
            }
        }
        // The larger window shows more of its background.
        QCOMPARE(shown.form.grab().toImage().pixelColor(850, 650), kAqua);
    }

    void drawnColours() {
        ShownWindow shown;
        const QImage image = shown.form.grab().toImage();
        // Each point lies outside every child. For example, (395, 100) is right of the chart,
        // which ends at x 92+293=385. (200, 230) is between the chart bottom at 13+212=225 and the
        // buttons at y 237. (395, 270) is below Quit, which ends at 239+25=264.
        for (const QPoint& point : {QPoint(2, 2), QPoint(395, 100), QPoint(200, 230),
                                    QPoint(50, 140), QPoint(395, 270)}) {
            QCOMPARE(image.pixelColor(point), kAqua);
        }
        // Empty yellow boxes.
        for (const char* name : {"Label4", "Label5", "Label6"}) {
            const QRect box = control(shown.form, name)->geometry();
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    QCOMPARE(image.pixelColor(x, y), kYellow);
                }
            }
        }
        // A caption in black on aqua.
        const QRect caption = control(shown.form, "Label1")->geometry();
        bool black = false;
        // One black pixel anywhere in Label1's rectangle is enough; both loops stop at the first
        // one found.
        for (int y = caption.top(); y <= caption.bottom() && !black; ++y) {
            for (int x = caption.left(); x <= caption.right() && !black; ++x) {
                black = image.pixelColor(x, y) == QColor(Qt::black);
            }
        }
        QVERIFY(black);
    }

    void resultTextCentredAtTheTop() {
        ShownWindow shown;
        shown.form.showMean("8");
        const QRect box = control(shown.form, "Label4")->geometry();
        // Grabs only Label4's box, so coordinates below are relative to the field.
        const QImage image = shown.form.grab(box).toImage();
        int left = image.width();
        int right = -1;
        int top = image.height();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Builds the bounding box of everything not yellow, that is, the drawn "8".
                if (image.pixelColor(x, y) != kYellow) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
            }
        }
        // A right edge still at -1 would mean no text was drawn at all.
        QVERIFY(right >= 0);
        // The box is 73 pixels wide, so the text's middle must fall within 2 pixels of x 36.
        QVERIFY2(std::abs((left + right) / 2 - box.width() / 2) <= 2,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        // The text must start within 6 pixels of the field's top, so it sits at the top and is not
        // vertically centred.
        QVERIFY2(top <= 6, qPrintable(QString::number(top)));
    }

    void showResultsWritesFieldsAndBars() {
        ShownWindow shown;
        noten::GradeStatistics& statistics = shown.statistics;
        statistics.gradeCount = 6;
        statistics.gradeMean = 3.5f;
        statistics.gradeTally = {0, 1, 2, 0, 1, 1, 1};
        // Mean 3.5 with ',' shows "3,5", the deviation 1.7078251 shows with one decimal as "1,7",
        // and the count shows as "6".
        noten::showResults(statistics, noten::GradeStore{}, 1.7078251f, shown.form, ',', "x.txt");
        QCOMPARE(resultTexts(shown.form), QStringList({"3,5", "1,7", "6"}));
        QCOMPARE(resultNames(shown.form),
                 QStringList({"Mittelwert 3,5", "Abweichung 1,7", "Anzahl 6"}));
        QCOMPARE(bars(shown.form), QList<int>({1, 2, 0, 1, 1, 1}));

        // A negative count is shown unchanged as "-3", -0.0 appears as "0" and not "-0", and '.'
        // as separator gives "3.5" from the mean kept from before.
        statistics.gradeCount = -3;
        statistics.gradeTally = {};
        noten::showResults(statistics, noten::GradeStore{}, -0.0f, shown.form, '.', "x.txt");
        QCOMPARE(resultTexts(shown.form), QStringList({"3.5", "0", "-3"}));
        QCOMPARE(resultNames(shown.form),
                 QStringList({"Mittelwert 3.5", "Abweichung 0", "Anzahl -3"}));
        QCOMPARE(bars(shown.form), QList<int>({0, 0, 0, 0, 0, 0}));
    }

    void clearRightAfterStartAndTwice() {
        ShownWindow shown;
        auto* clear = control<QPushButton>(shown.form, "Button4");
        // Clear right after start, with nothing shown yet, leaves blank fields and zero bars.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(resultTexts(shown.form), QStringList({"", "", ""}));
        QCOMPARE(bars(shown.form), QList<int>({0, 0, 0, 0, 0, 0}));

        shown.statistics.gradeCount = 3;
        shown.statistics.gradeMean = 2.0f;
        shown.statistics.gradeTally = {0, 1, 1, 1, 0, 0, 0};
        noten::showResults(shown.statistics, noten::GradeStore{}, 0.8164966f, shown.form, ',',
                           "x.txt");
        // A second Clear in a row gives the same state as the first.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(clear, Qt::LeftButton);
            QCOMPARE(resultTexts(shown.form), QStringList({"", "", ""}));
            QCOMPARE(resultNames(shown.form),
                     QStringList({"Mittelwert, leer", "Abweichung, leer", "Anzahl, leer"}));
            QCOMPARE(bars(shown.form), QList<int>({0, 0, 0, 0, 0, 0}));
        }
        // "Clear" leaves the record alone.
        QCOMPARE(shown.statistics.gradeCount, 3);
        QCOMPARE(shown.statistics.gradeMean, 2.0f);
    }

    // The chart names what it counts and notes the grades outside 1 to 6; a screen reader
    // reads both with the counts. A failed evaluation leaves them, "Clear" empties them.
    void chartTitleNoteAndDescription() {
        ShownWindow shown;
        noten::DistributionChart* chart = chartOf(shown.form);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Notenverteilung"));
        QCOMPARE(chart->title(), QString());
        QCOMPARE(chart->focusPolicy(), Qt::NoFocus);

        shown.statistics.gradeCount = 8;
        shown.statistics.gradeMean = 2.0f;
        // The counts in grades 1 to 6 add up to 3+2+0+1+0+0=6 of the 8 grades, so 2 lie outside 1
        // to 6. The description reads the title, then each grade's count, then this note.
        shown.statistics.gradeTally = {0, 3, 2, 0, 1, 0, 0};
        noten::showResults(shown.statistics, noten::GradeStore{}, 1.0f, shown.form, ',',
                           "7a Mathe.txt");
        const QString shownDescription = QStringLiteral(
            "7a Mathe.txt. Note 1: 3, Note 2: 2, Note 3: 0, Note 4: 1, "
            "Note 5: 0, Note 6: 0. 2 Noten außerhalb von 1 bis 6.");
        QCOMPARE(chart->title(), QStringLiteral("7a Mathe.txt"));
        QCOMPARE(chart->outsideCount(), 2);
        QCOMPARE(accessible->text(QAccessible::Description), shownDescription);

        // The count -1 for grade 3 makes showResults throw EChartError. The title, outside count
        // and description all keep the values from the last successful call.
        shown.statistics.gradeTally = {0, 1, 2, -1, 1, 0, 0};
        QVERIFY_THROWS_EXCEPTION(noten::EChartError,
                                 noten::showResults(shown.statistics, noten::GradeStore{}, 0.5f,
                                                    shown.form, ',', "kaputt.txt"));
        QCOMPARE(chart->title(), QStringLiteral("7a Mathe.txt"));
        QCOMPARE(chart->outsideCount(), 2);
        QCOMPARE(accessible->text(QAccessible::Description), shownDescription);

        // Clear resets the title to empty and the outside count to 0, and leaves a description
        // with zero counts and no title or outside note.
        QTest::mouseClick(control<QPushButton>(shown.form, "Button4"), Qt::LeftButton);
        QCOMPARE(chart->title(), QString());
        QCOMPARE(chart->outsideCount(), 0);
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Note 1: 0, Note 2: 0, Note 3: 0, Note 4: 0, Note 5: 0, "
                                "Note 6: 0."));
    }

    void failingChartWriteKeepsWhatWasWritten() {
        ShownWindow shown;
        // Each column is preset to 9, so the bars afterwards show which columns the failing call
        // overwrote.
        for (int column = 1; column <= 6; ++column) {
            shown.form.setChartPoint(column, "9");
        }
        shown.statistics.gradeCount = 4;
        shown.statistics.gradeMean = 2.25f;
        // The count -1 for grade 3 is the value that makes the chart write fail.
        shown.statistics.gradeTally = {0, 1, 2, -1, 1, 0, 0};
        QString message;
        try {
            noten::showResults(shown.statistics, noten::GradeStore{}, 0.5f, shown.form, ',',
                               "x.txt");
        } catch (const noten::EChartError& error) {
            message = QString::fromStdString(error.message());
        }
        // The message quotes the rejected value.
        QCOMPARE(message, QStringLiteral("'-1' ist keine gültige Anzahl für das Diagramm"));
        // The fields were written before the chart failed: 2.25 shows as "2,2", 0.5 as "0,5", and
        // the count as "4".
        QCOMPARE(resultTexts(shown.form), QStringList({"2,2", "0,5", "4"}));
        // Columns 1 and 2 took the new 1 and 2, the failing column 3 and everything after it still
        // hold 9, so columns are written in order up to the failing one.
        QCOMPARE(bars(shown.form), QList<int>({1, 2, 9, 9, 9, 9}));
    }

    // A grade file's grade too large to count ends "Datei auswerten" with an error; the box
    // shows it and the window goes on working.
    void errorInHandlerLeavesWindowWorking() {
        ShownWindow shown;
        shown.form.showMean("1");
        QTemporaryDir folder;
        // The file is named with ".txt" while the answer below leaves that off; the count of 1
        // checked later shows the file was still read.
        QFile file(folder.filePath(QStringLiteral("riesig.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1 1e30");
        file.close();
        // Both the input answer and the box confirmation are armed before the click, because the
        // dialogs they answer open inside the click's handler.
        answerInputs({folder.filePath(QStringLiteral("riesig"))});
        noten::test::SeenBox seen;
        noten::test::confirmNextBox(seen);
        QTest::mouseClick(control(shown.form, "Button3"), Qt::LeftButton);
        // SeenBox records that the error box appeared, along with its title and text, before
        // confirmNextBox closes it.
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, noten::applicationTitle());
        QCOMPARE(seen.text, QStringLiteral("Fehler bei Fließkommaoperation."));
        // No modal dialog is left open after the error.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // What was shown stays; what the command stored before the error stays.
        QCOMPARE(resultTexts(shown.form), QStringList({"1", "", ""}));
        // A count of 1 means the first grade was stored before 1e30 raised the error.
        QCOMPARE(shown.statistics.gradeCount, 1);

        // Clicks through the window system reach the window again.
        QTest::mouseClick(shown.form.windowHandle(), Qt::LeftButton, {},
                          control(shown.form, "Button4")->geometry().center());
        QCOMPARE(resultTexts(shown.form), QStringList({"", "", ""}));
        // "0" ends typed input after the single grade 2, giving mean "2", deviation "0", count
        // "1", and one bar in column 2.
        answerInputs({QStringLiteral("2"), QStringLiteral("0")});
        QTest::mouseClick(shown.form.windowHandle(), Qt::LeftButton, {},
                          control(shown.form, "Button1")->geometry().center());
        QCOMPARE(resultTexts(shown.form), QStringList({"2", "0", "1"}));
        QCOMPARE(bars(shown.form), QList<int>({0, 1, 0, 0, 0, 0}));
    }

    // A locale change announced while the program runs changes the separator of typed and
    // shown numbers from then on. (Qt reads the environment once, so the change comes as a
    // new default locale.)
    void localeChangeRereadsTheDecimalSeparator() {
        ShownWindow shown;
        // ',' is the separator under the locale the test starts in.
        QCOMPARE(shown.form.decimalSeparator(), ',');
        const QLocale saved;
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&shown.form, &change);
        // The old default comes back right after the event, yet '.' stays, so the form read the
        // separator while handling LocaleChange and kept it.
        QLocale::setDefault(saved);
        QCOMPARE(shown.form.decimalSeparator(), '.');
        // With '.' as separator, "2.5" and "3" give mean 2.75, shown as "2.7", and a count of 2;
        // "0" ends the input.
        answerInputs({QStringLiteral("2.5"), QStringLiteral("3"), QStringLiteral("0")});
        QTest::mouseClick(control(shown.form, "Button1"), Qt::LeftButton);
        QCOMPARE(resultTexts(shown.form), QStringList({"2.7", "0.2", "2"}));
    }
};

// Builds the QApplication and runs every private slot. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
