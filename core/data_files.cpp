// The checks every data file passes before it is read: regular files only, and picture
// headers that fit their files. Allegro's PCX reader trusts the sizes in the header.
#include "core/data_files.h"

#include <unistd.h>

#include "core/small_file.h"

std::FILE* OpenDataFile(const char* path) {
    const FileOpen file = OpenRegularFile(path); // a pipe or a device is turned away unread
    if (file.problem != FileProblem::None) return nullptr;
    std::FILE* f = fdopen(file.fd, "r");
    if (!f) close(file.fd);
    return f;
}

static int Word(const unsigned char* p) { return p[0] | p[1] << 8; } // little-endian, as PCX

bool PictureLooksSound(const char* path) {
    std::FILE* f = OpenDataFile(path);
    if (!f) return false;
    unsigned char h[128];
    const bool whole = std::fread(h, 1, sizeof h, f) == sizeof h;
    const bool sized = std::fseek(f, 0, SEEK_END) == 0;
    const long size = sized ? std::ftell(f) : -1;
    std::fclose(f);
    if (!whole || size < 128) return false;
    const long width = Word(h + 8) - Word(h + 4) + 1;   // xmax - xmin + 1
    const long height = Word(h + 10) - Word(h + 6) + 1; // ymax - ymin + 1
    const long planes = h[65], line = Word(h + 66);
    if (h[3] != 8 || (planes != 1 && planes != 3)) return false;
    if (width < 1 || width > 8192 || height < 1 || height > 8192 || line < width) return false;
    // Each run of the packed data is at least one byte and covers at most 63 bytes of a line.
    const long least = height * ((line * planes + 62) / 63);
    return size - 128 >= least;
}
