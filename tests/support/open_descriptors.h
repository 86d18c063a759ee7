// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace noten::test {

// How many file descriptors this process holds open (Linux: the entries of /proc/self/fd).
std::size_t openDescriptorCount();

}  // namespace noten::test
