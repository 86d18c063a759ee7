// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrintDialog;

namespace noten::test {

// Chooses "In PDF-Datei drucken" in the open print dialog, names `path` in its file field and
// prints. A file that exists already makes the dialog ask first; the question is answered
// with "Ja". Fails the running test when the dialog offers no printing into a file.
void printIntoFile(QPrintDialog& dialog, const QString& path);

}  // namespace noten::test
