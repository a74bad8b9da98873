// The pieces of a recording's layout that its writer (replay/recording_writer.cpp) and its
// reader (replay/recording_reader.cpp) share: the magic, the operations of a KEYS chunk,
// the bytes a chunk is built in. The whole layout is described in docs/replay-format.md.
#pragma once
#include <vector>

namespace recording_layout {

const char kMagic[8] = {'F', 'B', 'R', 'E', 'P', 'L', 'A', 'Y'};

// The operations of a KEYS chunk; STEP and IDLE carry the wait flag in their lowest bit.
enum Op {
    OP_STEP = 0x10,
    OP_IDLE = 0x20,
    OP_READKEY = 0x30,
    OP_HASH = 0x40,
    OP_GOAL = 0x50,
    OP_PAUSE = 0x60,
};

using Bytes = std::vector<unsigned char>;

} // namespace recording_layout
