// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

#include "commands/interfaces.h"
#include "core/errors.h"

namespace noten {

// Runs `handler`. An error escaping it is shown through `reporter` and goes no further, so no
// exception ever crosses the event loop. Every event handler of the window runs here.
template <typename Handler>
void handleEventError(ErrorReporter& reporter, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        reporter.showError(error);
    } catch (const std::exception& error) {
        // Not a failure of the program's own: shown with the library's text.
        reporter.showError(Exception(error.what()));
    }
}

}  // namespace noten
