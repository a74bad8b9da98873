// Opening and reading files from outside: regular files only, never waited on, never read
// past a limit.
#include "core/small_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string NotAFile(unsigned mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

namespace {

FileOpen Refused(FileProblem problem, const std::string& why) {
    FileOpen f;
    f.problem = problem;
    f.why = why;
    return f;
}

} // namespace

FileOpen OpenRegularFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        return Refused(e == ENOENT || e == ENOTDIR ? FileProblem::Missing : FileProblem::Unreadable,
                       std::strerror(e));
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int e = errno;
        close(fd);
        return Refused(FileProblem::Unreadable, std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return Refused(FileProblem::NotAFile, NotAFile(st.st_mode));
    }
    // A regular file never blocks a read; the flag is cleared all the same, as the callers
    // read it as any other file.
    if (fcntl(fd, F_SETFL, 0) != 0) {
        const int e = errno;
        close(fd);
        return Refused(FileProblem::Unreadable, std::strerror(e));
    }
    FileOpen f;
    f.fd = fd;
    f.size = static_cast<long long>(st.st_size);
    return f;
}

SmallFile ReadSmallFile(const std::string& path, size_t limit) {
    SmallFile out;
    const auto refuse = [&](FileProblem problem, const std::string& why) {
        out.problem = problem;
        out.bytes.clear();
        out.message = Printable(path) + ": " + why;
        return out;
    };
    const FileOpen f = OpenRegularFile(path.c_str());
    if (f.problem != FileProblem::None) return refuse(f.problem, f.why);
    const std::string too_large = "is larger than " + std::to_string(limit) + " bytes";
    if (f.size < 0 || static_cast<unsigned long long>(f.size) > limit) {
        close(f.fd);
        return refuse(FileProblem::TooLarge, too_large);
    }
    char buf[8192];
    for (;;) {
        const ssize_t n = read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            close(f.fd);
            return refuse(FileProblem::Unreadable, std::string("cannot be read: ") + std::strerror(e));
        }
        if (n == 0) break;
        if (out.bytes.size() + static_cast<size_t>(n) > limit) { // it grew while being read
            close(f.fd);
            return refuse(FileProblem::TooLarge, too_large);
        }
        out.bytes.append(buf, static_cast<size_t>(n));
    }
    close(f.fd);
    return out;
}

// The length of the UTF-8 sequence of a printable character at `p` (of `left` bytes), or 0:
// a byte that starts none, a sequence cut or overlong, one of the C1 controls U+0080 to
// U+009F, which some terminals obey as escapes, or a character that shows nothing.
static size_t PrintableUtf8(const unsigned char* p, size_t left) {
    size_t n = p[0] >= 0xF0 && p[0] <= 0xF4 ? 4 : p[0] >= 0xE0 && p[0] < 0xF0 ? 3 : p[0] >= 0xC2 && p[0] < 0xE0 ? 2 : 0;
    if (n == 0 || n > left) return 0;
    unsigned long code = p[0] & (0x7F >> n);
    for (size_t i = 1; i < n; i++) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    const unsigned long least[] = {0, 0, 0xA0, 0x800, 0x10000}; // below these: overlong or C1
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // Marks that show nothing, or turn the line's text around: a byte-order mark, the
    // zero-width spaces and joiners, the bidirectional controls.
    const bool unseen = (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
                        (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
    return unseen ? 0 : n;
}

std::string Printable(const std::string& bytes) {
    std::string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = p[i];
        if (c == '\\') {
            out += "\\\\";
            i++;
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
            i++;
        } else if (const size_t n = c >= 0x80 ? PrintableUtf8(p + i, bytes.size() - i) : 0) {
            out.append(bytes, i, n);
            i += n;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
            i++;
        }
    }
    return out;
}
