// The checksums of the data files that a match loads.
#include "replay/data_sums.h"

#include <cstdio>

#include "core/data_files.h"
#include "core/players.h"
#include "match/restarts.h"
#include "replay/crc32.h"

// The CRC-32 and size of a data file's bytes; false when it is missing or no regular file
// (a pipe is never waited on, as the match's own readers never wait on one).
static bool FileCrc32(const char* path, uint32_t& crc, long& size) {
    std::FILE* f = OpenDataFile(path);
    if (!f) return false;
    crc = 0;
    size = 0;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        crc = Crc32(crc, buf, n);
        size += static_cast<long>(n);
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::vector<DataSum> SumDataFiles() {
    const char* names[] = {"players.txt",         CornerFileName(0, false), CornerFileName(0, true),
                           CornerFileName(1, false), CornerFileName(1, true), "pitch.pcx",
                           BALL_PICTURE,          TeamPicture(0),          TeamPicture(1)};
    std::vector<DataSum> out;
    for (const char* name : names) {
        DataSum d;
        d.name = name;
        if (!FileCrc32(name, d.crc, d.size)) d.size = -1, d.crc = 0;
        out.push_back(d);
    }
    return out;
}

const DataSum* FirstDifferentFile(const std::vector<DataSum>& recorded, const std::vector<DataSum>& now) {
    for (const DataSum& r : recorded) {
        DataSum here; // a file this game does not sum counts as missing here
        for (const DataSum& n : now)
            if (n.name == r.name) here = n;
        if (here.size != r.size || here.crc != r.crc) return &r;
    }
    return nullptr;
}
