// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errors.h"

// The error classes are header-only; this unit keeps their vtables in one place.
