// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "commands/interfaces.h"
#include "commands/shown_evaluation.h"
#include "core/grading_key.h"
#include "stats/grade_statistics.h"
#include "ui/grade_file_history.h"
#include "ui/result_page.h"

class QContextMenuEvent;
class QDropEvent;
class QLabel;
class QPushButton;

namespace noten {

class DistributionChart;
class TooltipStyle;

// The main window "Notenstatistik": three captions, the result fields for mean, deviation
// and count, the distribution chart and the four command buttons at fixed places. Shows the
// results of the evaluations that its buttons run on the program-wide statistics record.
// Ctrl+C copies the results shown (a text table naming their source and the chart as a PNG
// picture); "Öffnen…" (Ctrl+O) evaluates a grade file chosen in the system's file chooser; the
// window's context menu, anywhere in it, also evaluates one of the last grade files again, saves
// the grades evaluated as a grade file (as Ctrl+S does), copies the chart alone or the results,
// prints the Notenspiegel (as Ctrl+P does) or saves it as a PDF; one grade file dropped on the
// window is evaluated. While nothing is evaluated the empty chart says how to begin. "Punkte
// auswerten…" (the menu, Ctrl+Shift+P) turns scores into grades through a grading key and
// evaluates those; the Notenspiegel then shows the key.
class TForm1 : public QWidget, public ResultDisplay {
    Q_OBJECT

public:
    // Builds the window hidden, at its place on the screen, with blank result fields. Errors
    // of its handlers go to `errors`. `statistics` and `errors` must outlive the window.
    TForm1(GradeStatistics& statistics, ErrorReporter& errors, QWidget* parent = nullptr);

    // The first write of every evaluation and of "Clear": ends the evaluation kept so far.
    void showMean(const std::string& text) override;
    void showDeviation(const std::string& text) override;
    void showCount(const std::string& text) override;
    void setChartPoint(int column, const std::string& text) override;
    // Shown as the count field's tooltip in place of its own, until the next count.
    void showNote(const std::string& note) override;
    void showSource(const std::string& name) override;
    // Completes the chart's content, which then announces it to assistive tools.
    void showOutside(int count) override;
    // Kept for copying, printing and saving.
    void showEvaluation(const ShownEvaluation& evaluation) override;

    // The decimal separator of typed and shown numbers, re-read when the locale changes.
    char decimalSeparator() const { return decimalSeparator_; }

protected:
    void changeEvent(QEvent* event) override;
    // Keeps Enter with Shift, Ctrl or Alt from clicking a button.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right click anywhere in the window, or the key of a focused control.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A drag is taken only when it carries exactly one local regular file that may be copied,
    // and never while a dialog or the error box is open.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Button2Click();
    void Button1Click();
    void FormCreate();
    void Button3Click();
    void Button4Click();

    void FormCopy();
    void FormPrint();
    void FormSavePdf();
    void FormOpen();
    void FormSaveGrades();
    // "Punkte auswerten…": the points dialog, then the evaluation of its grades.
    void FormPoints();
    void FormOpenRecent(const QString& path);
    // The window's context menu at `globalPosition`; its first entry is selected when the
    // keyboard opened it.
    void FormContextPopup(const QPoint& globalPosition, bool fromKeyboard);
    // The Menu key or Shift+F10: the window's menu at the chart's centre.
    void FormMenuKey();
    void FormDragDrop(const QString& path);
    // A grade file named without asking (dropped, chosen, recent): evaluated at `path` as it
    // is, and an error when it does not open.
    void evaluateNamedFile(const QString& path);

    CommandContext commandContext(TextInput& input);
    // A complete evaluation is shown.
    bool showsResults() const;
    void copyResultsToClipboard();
    void copyChartToClipboard();
    // A dialog asks something: no command starts inside another, whatever started it (a
    // click, a key, an accessibility action, a timer).
    static bool asksSomething();
    // The scores and key of a points evaluation, as the Notenspiegel shows them.
    struct ShownPoints {
        GradingKey key;
        std::vector<int> scores;
        QString file;  // empty for typed scores
        bool printScores;
    };
    void evaluateShownPoints(const ShownPoints& points);
    // What the printed Notenspiegel shows: the evaluation shown, its source and today's date.
    ResultPage resultPage() const;
    ChartPainter chartPainter();
    // Where "Als PDF speichern…" proposes to save: the source's name with ".pdf", in the grade
    // file's folder when the results come from the last grade file evaluated, otherwise in the
    // user's documents.
    QString proposedPdfPath() const;
    // Notes the grade file evaluated last: its folder is where its PDF is proposed, and it
    // heads the recent files.
    void noteGradeFile(const std::string& gradeFile);
    // The file that `event` may drop here, or nothing when the drop is to be refused.
    std::optional<QString> droppableFile(const QDropEvent& event) const;

    TooltipStyle* tooltipStyle_;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Button1;
    QPushButton* Button2;
    DistributionChart* VCF;
    QPushButton* Button3;
    QPushButton* Button4;

    GradeStatistics& statistics_;
    // The evaluation the window shows; none while the fields are blank.
    std::optional<ShownEvaluation> shown_;
    // The key and scores of the evaluation shown, when it came from points.
    std::optional<ShownPoints> points_;
    // The list of the last points dialog, so that nothing typed is lost when it is left.
    QStringList pointTexts_;
    QString pointFile_;
    QString lastGradeFile_;
    GradeFileHistory history_;
    ErrorReporter& errors_;
    char decimalSeparator_;
};

}  // namespace noten
