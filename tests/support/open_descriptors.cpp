// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/open_descriptors.h"

#include <filesystem>
#include <iterator>

namespace noten::test {

std::size_t openDescriptorCount() {
    namespace fs = std::filesystem;
    // Counts the entries of /proc/self/fd. The descriptor the iterator holds open while reading is
    // included, so only differences between calls are exact.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

}  // namespace noten::test
