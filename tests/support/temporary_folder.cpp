// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temporary_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace noten::test {

// Tries up to 100 random names. create_directory returns false for a name that already exists, so
// a collision simply retries.
TemporaryFolder::TemporaryFolder() {
    // A random name that nobody else has made; create_directory tells.
    std::random_device seed;
    // Seeding from random_device keeps parallel test processes from trying the same sequence of
    // names.
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("noten-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            // The permissions are narrowed to the owner alone, replacing the defaults. A failure
            // here is ignored, since `error` is not checked.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = candidate;
            return;
        }
    }
    // This is reached only after 100 attempts that failed to create a folder.
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails. `path_` is
    // always set, because the constructor throws otherwise.
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& content) const {
    const std::string file = pathOf(name);
    // Binary mode writes `content` without newline translation and truncates any existing file of
    // that name.
    std::ofstream out(file, std::ios::binary);
    out << content;
    // Flushing forces buffered data out, so a failed write is caught here rather than silently at
    // close.
    if (!out.flush()) {
        throw std::runtime_error("cannot write the test file " + file);
    }
    return file;
}

}  // namespace noten::test
