// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/system_file.h"

namespace noten {

// Reads one grade file: a count, then that many grades, separated by whitespace (space, tab,
// LF, VT, FF, CR). Carriage returns are dropped and the first Ctrl-Z ends the data. A UTF-8
// byte-order mark at the start is skipped; data starting with a UTF-16 one is refused. The file
// is opened read-only, never created, read sequentially once in chunks (a pipe or terminal as
// far as it has data, so nothing after the last grade and the character after it is waited
// for until textFollows() is asked), and closed by close() or the destructor. Damaged data and read
// errors are an EGradeFileError naming the file; nothing is made up.
class GradeReader {
public:
    GradeReader();
    ~GradeReader();
    GradeReader(const GradeReader&) = delete;
    GradeReader& operator=(const GradeReader&) = delete;

    // Opens `path` (used exactly as given). Returns false when it cannot be opened (missing,
    // a directory, no permission, an invalid name), with the reason in openFailure(); any
    // earlier file is closed first. A FIFO is read once a writer has opened it.
    bool open(const std::string& path);

    // The same for a regular file only: a FIFO, a device or a socket is refused at once, with
    // what it is in openFailure(), so nothing waits for a writer or reads without end.
    bool openRegularFile(const std::string& path);

    // Why the last open() failed, as a German message naming the file ("'x.txt' gibt es
    // nicht"); empty after a successful open.
    const std::string& openFailure() const;

    // Reads from a file that stays owned by the caller (standard input), named `name`.
    void attachFile(FileHandle file, const std::string& name);

    // Reads from a stdio stream that stays owned by the caller, named `name`, through stdio's
    // own buffering (in whole blocks, also from a pipe).
    void attach(std::FILE* stream, const std::string& name);

    // Whether the data comes from a regular file, as opposed to a pipe, a terminal or a stdio
    // stream.
    bool readsRegularFile() const;

    // What the count counts, for its messages: grades, or the scores of a point file.
    enum class Counted { kGrades, kScores };

    // The count token: optional sign, decimal digits only, followed by whitespace or the end.
    // Throws EGradeFileError when it is missing or malformed, negative, 0, or above 1000.
    std::int32_t readCount(Counted counted = Counted::kGrades);

    // Grade `position` (1-based) of `announcedCount`: sign, digits with an optional '.', an
    // optional exponent; followed by whitespace or the end. The exact decimal is rounded to
    // double, limited to the float range and rounded to float. Throws EGradeFileError when
    // the data ends early or the token is malformed.
    float readGrade(std::int32_t position, std::int32_t announcedCount);

    // The next token as it is written (the characters up to whitespace or the end of the
    // data), for data that is not a grade; a token longer than `keptBytes` comes back cut to
    // that many, the rest passed over. nullopt when only whitespace is left.
    std::optional<std::string> readToken(std::size_t keptBytes);

    // Whether more than whitespace follows what has been read (the announced grades). Reads on
    // to know, and a pipe (or any other source but a regular file) to its end, as wc or sort
    // would, so that its writer is heard out. A terminal is not waited for: nothing when the
    // data comes from one.
    std::optional<bool> textFollows();

    void close();
    bool isOpen() const;
    const std::string& name() const;

private:
    bool open(const std::string& path, bool regularOnly);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace noten
