// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/grading_key.h"

namespace noten {

// The grading key the teacher chose last, remembered between runs in the program's settings
// (group "Punkte"). Read values that do not make a key give way to the defaults: IHK, no
// maximum yet, a pass mark of 50 %, the IHK limits as own limits, no tendencies.
struct KeySettings {
    GradingKey::Kind kind = GradingKey::Kind::Ihk;
    int maxHalves = 0;  // 0: none typed yet
    int passTenths = 500;
    std::array<int, 5> ownLimitTenths{920, 810, 670, 500, 300};
    bool tendencies = false;

    static KeySettings load();
    // Stores the settings of `key`, which is valid; the own limits only for an own key.
    static void save(const GradingKey& key);
};

}  // namespace noten
