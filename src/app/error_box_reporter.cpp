// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/error_box_reporter.h"

#include "app/error_box.h"

namespace noten {

// The grab is ended first, so that the box, not the widget that grabbed the mouse, gets the clicks
// that confirm it.
void ErrorBoxReporter::showError(const Exception& error) {
    releaseMouseGrab();
    showErrorBox(error);
}

}  // namespace noten
