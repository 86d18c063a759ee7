// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/interfaces.h"

namespace noten {

// Reports errors in the error box, after ending a mouse grab that an interrupted handler may
// have left behind.
class ErrorBoxReporter : public ErrorReporter {
public:
    void showError(const Exception& error) override;
};

}  // namespace noten
