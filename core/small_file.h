// Files from outside read without harm: opened without waiting (a pipe with no writer, a
// device), taken only when they are regular files, and read up to a limit. Called by
// keys.conf's reader (app/), settings.conf's, the recordings' reader (replay/recording_reader.cpp)
// and the data files' checks (core/data_files.cpp). Plain C++: no Allegro.
#pragma once
#include <cstddef>
#include <string>

// What became of an open or a read: Missing is no fault for a file that may be left out
// (keys.conf, settings.conf); every other problem comes with its reason.
enum class FileProblem {
    None,
    Missing,    // no such file (or a folder on the way is missing)
    NotAFile,   // a folder, a pipe, a device, a socket
    TooLarge,   // more bytes than the limit
    Unreadable, // the system refused it: permissions, a loop of links, an I/O error...
};

struct FileOpen {
    int fd = -1; // open for reading, blocking again, when problem is None
    FileProblem problem = FileProblem::None;
    std::string why;     // the reason in words ("is a folder", "Permission denied")
    long long size = 0;  // the file's size in bytes, when open
};

// Opens `path` for reading: O_NONBLOCK so that a pipe without a writer does not hold the
// game, then fstat, and anything but a regular file is closed again and refused. A
// symbolic link is followed: what it leads to passes the same test. The caller closes fd.
FileOpen OpenRegularFile(const char* path);

struct SmallFile {
    FileProblem problem = FileProblem::None;
    std::string bytes;   // the whole file, when problem is None
    std::string message; // "FILE: why", naming the file; empty when problem is None
};

// Reads a regular file of at most `limit` bytes whole. A file that grows past the limit
// while it is read is refused as well: at most limit + 1 bytes are ever held.
SmallFile ReadSmallFile(const std::string& path, size_t limit);

// Why a file of this type (st_mode) is refused: "is a folder, not a file", "is a pipe, not a
// file", "is a device, not a file"...
std::string NotAFile(unsigned mode);

// A file's bytes as one line of a message: control characters (escape sequences among them,
// and the C1 controls), the characters that show nothing (a byte-order mark, zero-width
// spaces, the bidirectional controls) and bytes that are no UTF-8 shown as \xNN, a backslash as \\;
// letters of any language as they are. Nothing a file holds reaches the terminal as it stands.
std::string Printable(const std::string& bytes);
