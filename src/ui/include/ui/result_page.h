// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace noten {

// What the printed Notenspiegel shows: the texts exactly as the window shows them.
struct ResultPage {
    QString source;  // the grade file's name, or "Eingabe"
    QString date;    // in the locale's format
    QString mean;
    QString deviation;
    QString count;
    std::array<QString, 6> columnCounts;
    QString shareLine;    // "Anteil der Noten 5 und 6: 33,3 % (4 von 12)"
    QString outsideLine;  // "Außerhalb von 1 bis 6: 2 Noten", or empty
    // After points were evaluated: "Notenschlüssel: IHK, max. 60" and the key's table, rows of
    // a grade and the lowest score reaching it; empty otherwise.
    QString keyLine;
    QList<QStringList> keyTable;
    // The scores with their grades, rows of number, score and grade, when the teacher asked
    // for them with the points; empty otherwise.
    QList<QStringList> scores;
};

// Paints the chart into the given rectangle of the painter's device.
using ChartPainter = std::function<void(QPainter& painter, const QRectF& target)>;

// One A4 page upright with margins of 20 mm: the page the Notenspiegel is printed and saved on.
QPageLayout resultPageLayout();

// Today's date as the Notenspiegel writes it: in the locale's long format.
QString resultPageDate();

// Paints the page on the first page of `device` (a printer or a PDF writer): the heading
// "Notenspiegel" with the source and the date, the three result fields, the table of the
// grades 1 to 6 over their counts, the share and outside lines, the grading key when there is
// one, and the chart below them as large as the page's width allows. The scores, when there
// are any, follow on pages of their own. Everything is drawn as text and lines, so a PDF keeps it
// sharp at any size. Throws EPrintError "<failure>: <cause>" when the device takes no page or
// cannot finish it.
void paintResultPage(QPagedPaintDevice& device, const ResultPage& page,
                     const ChartPainter& paintChart, const std::string& failure);

}  // namespace noten
