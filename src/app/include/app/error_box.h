// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/errors.h"

namespace noten {

// Shows `message` followed by "." in a modal stop box with one OK button, captioned with the
// application title. All other windows take no input meanwhile; the window that was active
// before is activated again afterwards. Returns when the user has confirmed.
void showErrorBox(const QString& message);
void showErrorBox(const Exception& error);

// Ends a mouse grab that an interrupted handler may have left behind.
void releaseMouseGrab();

}  // namespace noten
