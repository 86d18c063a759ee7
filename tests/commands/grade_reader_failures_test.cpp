// SPDX-License-Identifier: GPL-3.0-or-later
// The grade reader on what is no plain readable file: the reasons a file does not open, read
// errors, and pipes that stay open after the last grade.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "commands/grade_reader.h"
#include "core/errors.h"
#include "support/german_exception.h"
#include "support/open_descriptors.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

namespace fs = std::filesystem;

using test::openDescriptorCount;
using test::ThrowsGerman;

class GradeReaderFailures : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return temporary_.pathOf(name); }
    std::string write(const std::string& name, const std::string& content) const {
        return temporary_.write(name, content);
    }

    test::TemporaryFolder temporary_;
    const fs::path& folder_ = temporary_.path();
};

TEST_F(GradeReaderFailures, AFileThatDoesNotOpenSaysWhy) {
    const std::string existing = write("klasse.txt", "1 2");
    fs::create_directory(folder_ / "ordner.txt");
    fs::create_symlink("schleife-b.txt", folder_ / "schleife-a.txt");
    fs::create_symlink("schleife-a.txt", folder_ / "schleife-b.txt");
    const std::string tooLong = path(std::string(300, 'x') + ".txt");
    const std::string withNul = existing + std::string("\0.txt", 5);
    struct Cause {
        std::string path;
        std::string message;
    };
    const std::vector<Cause> causes = {
        {path("fehlt.txt"), "'" + path("fehlt.txt") + "' gibt es nicht"},
        {"", "'' gibt es nicht"},
        {existing + "/x.txt",
         "'" + existing + "/x.txt' gibt es nicht (ein Teil des Pfades ist kein Verzeichnis)"},
        {path("ordner.txt"), "'" + path("ordner.txt") + "' ist ein Verzeichnis"},
        {tooLong, "der Name '" + tooLong + "' ist zu lang"},
        {path("schleife-a.txt"),
         "'" + path("schleife-a.txt") + "' enthält zu viele symbolische Verweise"},
        {withNul, "'" + withNul + "' ist kein gültiger Dateiname"},
    };
    const std::size_t before = openDescriptorCount();
    GradeReader reader;
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.path);
        EXPECT_FALSE(reader.open(cause.path));
        EXPECT_EQ(reader.openFailure(), cause.message);
        EXPECT_FALSE(reader.isOpen());
    }
    EXPECT_EQ(openDescriptorCount(), before);
    EXPECT_FALSE(fs::exists(folder_ / "fehlt.txt"));

    // A successful open clears the reason.
    ASSERT_TRUE(reader.open(existing));
    EXPECT_EQ(reader.openFailure(), "");
    EXPECT_TRUE(reader.readsRegularFile());
}

TEST_F(GradeReaderFailures, AFileWithoutReadPermissionSaysSo) {
    // Only the file's own permission may stand in the way: the folder is open to everyone.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    const std::string locked = write("gesperrt.txt", "1 2");
    fs::permissions(locked, fs::perms::none);
    // Root may read every file, so the open is tried by an ordinary user in a child process.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                std::_Exit(2);
            }
            GradeReader reader;
            const bool opened = reader.open(locked);
            std::fprintf(stderr, "%s", reader.openFailure().c_str());
            std::_Exit(opened ? 1 : 0);
        },
        testing::ExitedWithCode(0),
        "^'" + locked + "' darf nicht gelesen werden \\(keine Berechtigung\\)$");
}

// /proc/self/mem opens, but reading address 0, which is never mapped, is an I/O error.
TEST_F(GradeReaderFailures, AReadErrorOnTheFirstBlockIsAReadErrorNotAnOpenFailure) {
    GradeReader reader;
    ASSERT_TRUE(reader.open("/proc/self/mem")) << reader.openFailure();
    EXPECT_THAT([&] { reader.readCount(); },
                ThrowsGerman<EGradeFileError>(
                    "'/proc/self/mem' lässt sich nicht lesen: Ein-/Ausgabefehler"));
}

// A page of grades mapped from a file of one page, with the page after it mapped beyond the
// file's end: reading the process's own memory there gives the page, then an I/O error.
TEST_F(GradeReaderFailures, AReadErrorInTheMiddleEndsTheFileWithTheSystemsReason) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::string grades = "1000";
    while (grades.size() < page) {
        grades += " 1.00000";
    }
    grades.resize(page);
    const std::string backing = write("seite.bin", grades);
    const int backingFile = ::open(backing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(backingFile, 0);
    void* mapped = mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE, backingFile, 0);
    ::close(backingFile);
    ASSERT_NE(mapped, MAP_FAILED);
    const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(memory, 0);
    ASSERT_EQ(lseek(memory, static_cast<off_t>(reinterpret_cast<std::uintptr_t>(mapped)), SEEK_SET),
              static_cast<off_t>(reinterpret_cast<std::uintptr_t>(mapped)));

    GradeReader reader;
    reader.attachFile(memory, "speicher");
    int gradesRead = 0;
    std::string message;
    try {
        const std::int32_t count = reader.readCount();
        for (std::int32_t i = 1; i <= count; ++i) {
            EXPECT_EQ(reader.readGrade(i, count), 1.0f);
            ++gradesRead;
        }
    } catch (const EGradeFileError& error) {
        message = error.message();
    }
    EXPECT_EQ(message, "'speicher' lässt sich nicht lesen: Ein-/Ausgabefehler");
    EXPECT_GT(gradesRead, 400);  // the whole first page was read
    ::close(memory);
    munmap(mapped, 2 * page);
}

struct Pipe {
    Pipe() {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::runtime_error("pipe failed");
        }
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    ~Pipe() {
        closeWriteEnd();
        ::close(readEnd);
    }
    void closeWriteEnd() {
        if (writeEnd >= 0) {
            ::close(writeEnd);
            writeEnd = -1;
        }
    }
    int readEnd;
    int writeEnd;
};

// The writer keeps the pipe open after the last grade: the grades must come without waiting
// for the end of the input. The time limit only keeps a faulty reader from hanging the test.
TEST_F(GradeReaderFailures, APipeHeldOpenGivesItsGradesWithoutWaitingForTheEnd) {
    struct Stream {
        std::string input;
        std::vector<float> grades;
    };
    const std::vector<Stream> streams = {
        {"2\n1 2\n", {1, 2}},
        {"3\r\n1.5 2.5\r\n3.5 ", {1.5f, 2.5f, 3.5f}},
        {"1 4\x1a", {4}},  // Ctrl-Z ends the data
    };
    for (const auto& [input, expected] : streams) {
        SCOPED_TRACE(input);
        Pipe pipe;
        ASSERT_EQ(::write(pipe.writeEnd, input.data(), input.size()),
                  static_cast<ssize_t>(input.size()));
        GradeReader reader;
        reader.attachFile(pipe.readEnd, "Standardeingabe");
        EXPECT_FALSE(reader.readsRegularFile());
        auto grades = std::async(std::launch::async, [&reader]() {
            std::vector<float> read;
            const std::int32_t count = reader.readCount();
            for (std::int32_t i = 1; i <= count; ++i) {
                read.push_back(reader.readGrade(i, count));
            }
            return read;
        });
        const bool answered =
            grades.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        pipe.closeWriteEnd();  // lets a reader that still waits come back
        EXPECT_TRUE(answered) << "the reader waited for the end of the input";
        EXPECT_EQ(grades.get(), expected);
    }
}

}  // namespace
}  // namespace noten
