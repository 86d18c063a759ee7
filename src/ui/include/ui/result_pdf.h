// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>

#include "ui/result_page.h"

namespace noten {

// Writes `page` as a PDF of one page of `layout` to `path`. The PDF is made in memory and
// written to a temporary file in the same folder, every write checked, which replaces `path`
// only once it is complete: a failure (no permission, a full disk) leaves no half-written file
// and an existing file as it was, and throws ESaveError "'<path>' lässt sich nicht speichern:
// <cause>" (EPrintError with that text when the page cannot be made).
void saveResultPdf(const QString& path, const ResultPage& page, const ChartPainter& paintChart,
                   const QPageLayout& layout = resultPageLayout());

}  // namespace noten
