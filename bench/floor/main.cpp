// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for batch evaluation: per file, open, read it whole, parse the count and that many
// numbers with std::from_chars into float, sum them and print one line. No checks beyond what
// keeps it from reading out of bounds: nothing a real evaluation could do with less work.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const int file = open(argv[i], O_RDONLY);
        if (file < 0) {
            std::printf("%s: cannot open\n", argv[i]);
            continue;
        }
        data.clear();
        char chunk[64 * 1024];
        for (ssize_t got; (got = read(file, chunk, sizeof chunk)) > 0;) {
            data.append(chunk, static_cast<std::size_t>(got));
        }
        close(file);
        const char* at = data.data();
        const char* const end = at + data.size();
        const auto next = [&](float& value) {
            while (at != end && isSpace(*at)) {
                ++at;
            }
            const auto result = std::from_chars(at, end, value);
            at = result.ptr;
            return result.ec == std::errc{};
        };
        float count = 0;
        float sum = 0;
        int grades = 0;
        if (next(count)) {
            for (float grade; grades < static_cast<int>(count) && next(grade); ++grades) {
                sum += grade;
            }
        }
        std::printf("%s: %d %.1f\n", argv[i], grades,
                    static_cast<double>(sum / static_cast<float>(grades)));
    }
    return 0;
}
