// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tform1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <array>
#include <memory>

#include "chart/chart_renderer.h"
#include "chart/distribution_chart.h"
#include "commands/file_evaluation.h"
#include "commands/grade_shares.h"
#include "commands/handle_event_error.h"
#include "commands/interactive_entry.h"
#include "commands/points_evaluation.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "core/utf8.h"
#include "locale/decimal_separator.h"
#include "ui/command_menu.h"
#include "ui/dialog_session.h"
#include "ui/grade_entry_dialog.h"
#include "ui/grade_file_saving.h"
#include "ui/input_dialog.h"
#include "ui/key_texts.h"
#include "ui/points_dialog.h"
#include "ui/result_pdf.h"
#include "ui/result_table.h"
#include "ui/sans_serif_font.h"
#include "ui/tooltip_style.h"

namespace noten {

namespace {

constexpr int kTooltipDuration = 2500;
const QColor kAqua(0, 255, 255);
const QColor kYellow(255, 255, 0);
const QString kCountHint = QStringLiteral("zählt das Programm");
const QKeySequence kPointsKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
// Drawn on the empty chart while nothing is evaluated: how to begin, and where the rest is.
const QString kEmptyChartHint = QStringLiteral(
    "Noten eingeben, Datei auswerten oder eine Notendatei hierher ziehen · Rechtsklick: mehr");

QFont sansSerif(int pixelSize) {
    QFont font = sansSerifFont();
    font.setPixelSize(pixelSize);
    return font;
}

// A caption that sizes itself to its text, drawn on the window's background.
QLabel* makeCaption(QWidget* parent, const QString& text, int left, int top, int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(sansSerif(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A fixed yellow result box, text centred at its top.
QLabel* makeResultField(QWidget* parent, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(sansSerif(19));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setGeometry(8, top, 73, 25);
    return label;
}

// A screen reader reads a result field with its caption, "Mittelwert 3,5", or as empty,
// "Mittelwert, leer". Each new name is announced to assistive tools.
void showInResultField(QLabel* field, const QLabel* caption, const std::string& text) {
    const QString value = QString::fromStdString(text);
    field->setText(value);
    field->setAccessibleName(value.isEmpty() ? caption->text() + QStringLiteral(", leer")
                                             : caption->text() + u' ' + value);
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    // Enter on the focused button clicks it, as Space does.
    button->setAutoDefault(true);
    button->setGeometry(geometry);
    button->setAccessibleName(caption);
    return button;
}

// The questions of a command that asks nothing (a dropped file): none is answered.
class NothingAsked : public TextInput {
public:
    std::string inputText(const std::string&, const std::string&,
                          const std::string& defaultText) override {
        return defaultText;
    }
};

void setHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setToolTipDuration(kTooltipDuration);
}

}  // namespace

TForm1::TForm1(GradeStatistics& statistics, ErrorReporter& errors, QWidget* parent)
    : QWidget(parent),
      tooltipStyle_(new TooltipStyle()),
      statistics_(statistics),
      errors_(errors),
      decimalSeparator_(systemDecimalSeparator()) {
    // Parented first, so it is destroyed before the controls that use it (they hold it
    // through guarded pointers).
    tooltipStyle_->setParent(this);

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Notenstatistik"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kAqua);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(sansSerif(11));
    // The client area that holds the controls at their places; the window opens here.
    resize(400, 274);
    move(210, 114);

    Label1 = makeCaption(this, QStringLiteral("Mittelwert"), 6, 11, 16);
    Label2 = makeCaption(this, QStringLiteral("Abweichung"), 8, 73, 13);
    Label3 = makeCaption(this, QStringLiteral("Anzahl"), 8, 152, 16);
    Label4 = makeResultField(this, QStringLiteral("Label4"), 32);
    Label5 = makeResultField(this, QStringLiteral("Label5"), 96);
    Label6 = makeResultField(this, QStringLiteral("Label6"), 176);
    Button1 = makeButton(this, QStringLiteral("Noten eingeben"), QRect(9, 239, 104, 25));
    Button2 = makeButton(this, QStringLiteral("Quit"), QRect(313, 239, 75, 25));
    VCF = new DistributionChart(this);
    VCF->setGeometry(92, 13, 293, 212);
    VCF->setFocusPolicy(Qt::NoFocus);
    Button3 = makeButton(this, QStringLiteral("Datei auswerten"), QRect(123, 237, 94, 25));
    Button4 = makeButton(this, QStringLiteral("Clear"), QRect(227, 237, 75, 25));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    VCF->setObjectName(QStringLiteral("VCF"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4->setObjectName(QStringLiteral("Button4"));
    Label1->setAccessibleName(Label1->text());
    Label2->setAccessibleName(Label2->text());
    Label3->setAccessibleName(Label3->text());

    setHint(Label4, QStringLiteral("wird doch berechnet!"));
    setHint(Label6, kCountHint);
    setHint(Button1, QStringLiteral("Einzelnoten eingeben, Berechnung nach Eingabe von 0"));
    setHint(Button2, QStringLiteral("Programm beenden"));
    setHint(VCF, QStringLiteral("Notenverteilung"));

    // Qt asks the style of the widget under the pointer for the tooltip delay.
    setStyle(tooltipStyle_);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setStyle(tooltipStyle_);
    }

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    Button1->setFocus();

    for (QPushButton* button : {Button1, Button2, Button3, Button4}) {
        button->installEventFilter(this);
    }
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    auto* copyShortcut = new QShortcut(QKeySequence::Copy, this);
    connect(copyShortcut, &QShortcut::activated, this, &TForm1::FormCopy);
    auto* printShortcut = new QShortcut(QKeySequence::Print, this);
    connect(printShortcut, &QShortcut::activated, this, &TForm1::FormPrint);
    auto* pointsShortcut = new QShortcut(kPointsKeys, this);
    connect(pointsShortcut, &QShortcut::activated, this, &TForm1::FormPoints);
    auto* openShortcut = new QShortcut(QKeySequence::Open, this);
    connect(openShortcut, &QShortcut::activated, this, &TForm1::FormOpen);
    auto* saveGradesShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveGradesShortcut, &QShortcut::activated, this, &TForm1::FormSaveGrades);
    // The keys that open a context menu open the window's, whichever control has the focus.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* menuShortcut = new QShortcut(keys, this);
        connect(menuShortcut, &QShortcut::activated, this, &TForm1::FormMenuKey);
    }
    setAcceptDrops(true);

    FormCreate();
}

void TForm1::showMean(const std::string& text) {
    shown_.reset();
    points_.reset();
    VCF->setPlotHint(QString());
    showInResultField(Label4, Label1, text);
}

void TForm1::showDeviation(const std::string& text) {
    showInResultField(Label5, Label2, text);
}

void TForm1::showCount(const std::string& text) {
    showInResultField(Label6, Label3, text);
    Label6->setToolTip(kCountHint);
}

void TForm1::showNote(const std::string& note) {
    Label6->setToolTip(note.empty() ? kCountHint : QString::fromStdString(note));
}

void TForm1::setChartPoint(int column, const std::string& text) {
    VCF->setChartPoint(column, text);
}

void TForm1::showSource(const std::string& name) {
    VCF->setTitle(QString::fromStdString(name));
}

void TForm1::showOutside(int count) {
    VCF->setOutsideCount(count);
    VCF->announceContent();
}

void TForm1::showEvaluation(const ShownEvaluation& evaluation) {
    shown_ = evaluation;
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        handleEventError(errors_, [this] { decimalSeparator_ = systemDecimalSeparator(); });
    }
    QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                          Qt::AltModifier)) != Qt::NoModifier) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Button2Click() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] { close(); });
}

void TForm1::Button1Click() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        // One dialog for the whole run, which also shows its typing mistakes.
        DialogSession session;
        GradeEntryDialog entry(session);
        CommandContext context{statistics_, entry, *this, entry, decimalSeparator_};
        enterGrades(context);
    });
}

void TForm1::FormCreate() {
    handleEventError(errors_, [this] {
        blankResults(*this);
        VCF->setPlotHint(kEmptyChartHint);
    });
}

void TForm1::Button3Click() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        DialogSession session;
        InputDialog input(session);
        CommandContext context = commandContext(input);
        if (const std::string file = evaluateFromFile(context); !file.empty()) {
            noteGradeFile(file);
        }
    });
}

void TForm1::Button4Click() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        clearResults(*this);
        VCF->setPlotHint(kEmptyChartHint);
    });
}

void TForm1::FormCopy() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] { copyResultsToClipboard(); });
}

void TForm1::FormOpen() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        // The system's own chooser where the platform has one.
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Notendatei öffnen"), history_.openFolder(),
            QStringLiteral("Notendateien (*.txt);;Alle Dateien (*)"));
        if (path.isEmpty()) {
            return;
        }
        history_.noteOpenFolder(QFileInfo(path).absolutePath());
        evaluateNamedFile(path);
    });
}

void TForm1::FormOpenRecent(const QString& path) {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this, &path] {
        // Gone, now a folder, or no longer readable: it leaves the list, and the evaluation
        // says why it does not open.
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable()) {
            history_.forget(path);
        }
        evaluateNamedFile(path);
    });
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    FormContextPopup(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

void TForm1::FormContextPopup(const QPoint& globalPosition, bool fromKeyboard) {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this, globalPosition, fromKeyboard] {
        CommandMenu menu(this);
        menu.add(QStringLiteral("Öffnen…"), QKeySequence::Open, true, [this] { FormOpen(); });
        QMenu* recent = menu.addSubmenu(QStringLiteral("Zuletzt ausgewertet"));
        for (const QString& file : history_.recentFiles()) {
            // Shown as the file system writes it, an "&" as itself, control characters visible.
            const QString shown =
                QString::fromStdString(visibleText(QDir::toNativeSeparators(file).toStdString()));
            menu.add(recent, QString(shown).replace(u'&', QStringLiteral("&&")), true,
                     [this, file] { FormOpenRecent(file); });
        }
        menu.add(QStringLiteral("Noten speichern…"), QKeySequence::Save, showsResults(),
                 [this] { FormSaveGrades(); });
        menu.addSeparator();
        menu.add(QStringLiteral("Diagramm kopieren"), QKeySequence(), true,
                 [this] { copyChartToClipboard(); });
        menu.add(QStringLiteral("Ergebnis kopieren"), QKeySequence::Copy, showsResults(),
                 [this] { copyResultsToClipboard(); });
        menu.addSeparator();
        menu.add(QStringLiteral("Drucken…"), QKeySequence::Print, showsResults(),
                 [this] { FormPrint(); });
        menu.add(QStringLiteral("Als PDF speichern…"), QKeySequence(), showsResults(),
                 [this] { FormSavePdf(); });
        menu.addSeparator();
        menu.add(QStringLiteral("Punkte auswerten…"), kPointsKeys, true, [this] { FormPoints(); });
        menu.exec(globalPosition, fromKeyboard);
    });
}

void TForm1::FormPoints() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        std::optional<ShownPoints> answer;
        {
            // The dialog takes every key typed from now on, also before it is shown.
            DialogSession session;
            // Held through QPointer: the window system may destroy it during the session.
            const QPointer<PointsDialog> dialog =
                new PointsDialog(this, decimalSeparator_, pointTexts_, pointFile_);
            connect(dialog, &PointsDialog::answered, &session,
                    [&session] { session.finish(true); });
            connect(dialog, &PointsDialog::cancelled, &session,
                    [&session] { session.finish(false); });
            dialog->show();
            dialog->activateWindow();
            const bool answered = session.ask(*dialog);
            if (dialog) {
                pointTexts_ = dialog->scoreTexts();
                pointFile_ = dialog->file();
                if (answered) {
                    answer = ShownPoints{dialog->key(), dialog->scores(), dialog->file(),
                                         dialog->printScores()};
                }
                delete dialog.data();
            }
        }
        activateWindow();
        if (answer) {
            evaluateShownPoints(*answer);
        }
    });
}

void TForm1::evaluateShownPoints(const ShownPoints& points) {
    GradeStore store;
    const float deviation = evaluatePoints(points.scores, points.key, statistics_, store);
    // The title names the scores' source and the key: "Punkte: klasse7b.txt – IHK, max. 60".
    const std::string source =
        (points.file.isEmpty() ? std::string("Punkte (Eingabe)")
                               : "Punkte: " + sourceNameOfFile(points.file.toStdString())) +
        " – " + points.key.description(decimalSeparator_);
    showResults(statistics_, store, deviation, *this, decimalSeparator_, source);
    points_ = points;
}

void TForm1::FormMenuKey() {
    FormContextPopup(VCF->mapToGlobal(VCF->rect().center()), true);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    handleEventError(errors_, [this, event] {
        if (droppableFile(*event)) {
            // Never a move: the file manager would remove the teacher's file.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    });
}

void TForm1::dropEvent(QDropEvent* event) {
    handleEventError(errors_, [this, event] {
        const std::optional<QString> path = droppableFile(*event);
        if (!path) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // Evaluated once the drop is finished, so the program the file came from is not kept
        // waiting while an error box is open.
        QTimer::singleShot(0, this, [this, dropped = *path] { FormDragDrop(dropped); });
    });
}

void TForm1::FormDragDrop(const QString& path) {
    // A dialog opened in the meantime: no command starts inside another.
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this, &path] { evaluateNamedFile(path); });
}

void TForm1::evaluateNamedFile(const QString& path) {
    // Nothing is asked: a file that does not open is an error.
    NothingAsked input;
    CommandContext context = commandContext(input);
    // The core takes file names in UTF-8 on every system, as typed names are; on Windows
    // QFile::encodeName would give the ANSI code page, which cannot hold every name.
    const std::string file = path.toStdString();
    evaluateDroppedFile(context, file);
    noteGradeFile(file);
}

CommandContext TForm1::commandContext(TextInput& input) {
    return CommandContext{statistics_, input, *this, errors_, decimalSeparator_};
}

bool TForm1::showsResults() const {
    return shown_.has_value();
}

void TForm1::copyResultsToClipboard() {
    if (!showsResults()) {
        return;  // the clipboard keeps what it holds
    }
    const ResultPage page = resultPage();
    auto contents = std::make_unique<QMimeData>();
    contents->setText(
        resultTable(page.source, page.mean, page.deviation, page.count, page.columnCounts));
    contents->setImageData(VCF->toImage());
    QApplication::clipboard()->setMimeData(contents.release());
}

void TForm1::copyChartToClipboard() {
    // As an image, which each platform offers in its own formats: bitmaps (CF_DIB, CF_DIBV5)
    // on Windows, image/png and more on X11.
    auto contents = std::make_unique<QMimeData>();
    contents->setImageData(VCF->toImage());
    QApplication::clipboard()->setMimeData(contents.release());
}

bool TForm1::asksSomething() {
    // The dialogs of the commands that ask are not modal for Qt; their session blocks this
    // window itself.
    return DialogSession::isRunning() || QApplication::activeModalWidget() != nullptr;
}

void TForm1::FormPrint() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        if (!showsResults()) {
            return;
        }
        // Without a printer the print dialog offers no more than a file, or nothing at all.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            throw EPrintError(
                "Es ist kein Drucker eingerichtet. „Als PDF speichern…“ schreibt den "
                "Notenspiegel als PDF");
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(resultPageLayout());
        printer.setDocName(QStringLiteral("Notenspiegel ") + VCF->title());
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("printDialog"));
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        // Printed into a PDF file: whole or not at all, as "Als PDF speichern…" writes it. A
        // printer's own file port (Windows' "FILE:") stays the printer's.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            saveResultPdf(printer.outputFileName(), resultPage(), chartPainter(),
                          printer.pageLayout());
            return;
        }
        const std::string failure = "Der Notenspiegel lässt sich nicht auf „" +
                                    printer.printerName().toStdString() + "“ drucken";
        paintResultPage(printer, resultPage(), chartPainter(), failure);
        if (printer.printerState() == QPrinter::Error) {
            throw EPrintError(failure);
        }
    });
}

void TForm1::FormSavePdf() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        if (!showsResults()) {
            return;
        }
        const QFileInfo proposed(proposedPdfPath());
        // The toolkit's own dialog asks before it overwrites a file.
        QFileDialog dialog(this, QStringLiteral("Als PDF speichern"));
        dialog.setObjectName(QStringLiteral("pdfSaveDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("PDF-Dokumente (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return;
        }
        saveResultPdf(dialog.selectedFiles().constFirst(), resultPage(), chartPainter());
    });
}

void TForm1::FormSaveGrades() {
    if (asksSomething()) {
        return;
    }
    handleEventError(errors_, [this] {
        // Where nothing was saved yet: where the Notenspiegel's PDF would go.
        saveGradesAs(this, shown_, QFileInfo(proposedPdfPath()).absolutePath());
    });
}

ResultPage TForm1::resultPage() const {
    const ShownEvaluation& shown = shown_.value();
    ResultPage page;
    page.source = QString::fromStdString(shown.source());
    page.date = resultPageDate();
    page.mean = QString::fromStdString(shown.meanText());
    page.deviation = QString::fromStdString(shown.deviationText());
    page.count = QString::fromStdString(shown.countText());
    for (int column = 1; column <= kChartColumns; ++column) {
        page.columnCounts[chartColumnIndex(column)] =
            QString::fromStdString(shown.columnText(column));
    }
    // The share and the grades outside 1 to 6, as the CLI prints them.
    page.shareLine =
        QString::fromStdString(shareOfFivesAndSixesLine(shown.counts(), shown.decimalSeparator()));
    page.outsideLine = QString::fromStdString(outsideOneToSixLine(shown.counts()));
    if (points_) {
        page.keyLine = QStringLiteral("Notenschlüssel: ") +
                       QString::fromStdString(points_->key.description(shown.decimalSeparator()));
        page.keyTable = keyTableTexts(points_->key, shown.decimalSeparator());
        if (points_->printScores) {
            int number = 0;
            for (const int halves : points_->scores) {
                page.scores.append(
                    {QString::number(++number),
                     QString::fromStdString(halvesText(halves, shown.decimalSeparator())),
                     shownGrade(points_->key.gradeText(halves), shown.decimalSeparator())});
            }
        }
    }
    return page;
}

ChartPainter TForm1::chartPainter() {
    return [this](QPainter& painter, const QRectF& target) {
        // The chart's texts in print size, with its title and bars as the window shows them.
        QFont font = VCF->font();
        font.setPointSizeF(11);
        painter.setFont(font);
        renderChart(painter, target, VCF->content());
    };
}

QString TForm1::proposedPdfPath() const {
    if (points_) {
        // Next to the point file, under its name; typed scores as "Punkte.pdf".
        const QFileInfo pointFile(points_->file);
        if (!points_->file.isEmpty()) {
            return QDir(pointFile.absolutePath())
                .filePath(pointFile.completeBaseName() + QStringLiteral(".pdf"));
        }
    }
    // The shown evaluation's source: a grade file's name, or "Eingabe" for typed grades.
    const QString source = points_  ? QStringLiteral("Punkte")
                           : shown_ ? QString::fromStdString(shown_->source())
                                    : QString();
    const QFileInfo gradeFile(lastGradeFile_);
    const bool fromGradeFile =
        !lastGradeFile_.isEmpty() &&
        QString::fromStdString(sourceNameOfFile(lastGradeFile_.toStdString())) == source;
    if (fromGradeFile) {
        // The file's own name, not the title's visible spelling of it ("<U+000A>" for a line
        // break), which Windows would not even take as a file name.
        return QDir(gradeFile.absolutePath())
            .filePath(gradeFile.completeBaseName() + QStringLiteral(".pdf"));
    }
    // Typed grades have no folder: the user's documents (the working folder is often the
    // program's own), or the home folder where there are none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".pdf"));
}

void TForm1::noteGradeFile(const std::string& gradeFile) {
    lastGradeFile_ = QFileInfo(QString::fromStdString(gradeFile)).absoluteFilePath();
    history_.noteEvaluated(lastGradeFile_);
}

std::optional<QString> TForm1::droppableFile(const QDropEvent& event) const {
    const QMimeData* mimeData = event.mimeData();
    if (asksSomething() || mimeData == nullptr || !mimeData->hasUrls() ||
        !(event.possibleActions() & Qt::CopyAction)) {
        return std::nullopt;
    }
    const QList<QUrl> urls = mimeData->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    // A regular file (or a link to one): no folder, no pipe or device that could block.
    const QString path = urls.first().toLocalFile();
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace noten
