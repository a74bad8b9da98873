// The checksums of the data files that a match loads.
#include "replay/data_sums.h"

#include "core/players.h"
#include "match/restarts.h"
#include "replay/crc32.h"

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
