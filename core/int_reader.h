// The integer reader shared by "players.txt" and the corner files: whitespace-separated
// decimal integers with an optional sign; once a read fails, every later read fails.
// Called by LoadHomePositions (core/players.cpp) and pozice_hracu (match/corners.cpp).
#pragma once
#include <cstdio>

class IntReader {
public:
    explicit IntReader(const char* path);
    ~IntReader();
    IntReader(const IntReader&) = delete;
    IntReader& operator=(const IntReader&) = delete;
    // False on a missing file or one that is not a regular file, end of file, no digit,
    // or a value beyond 32 bits.
    bool Read(int& out);
    // A position read from "players.txt" or a corner file: read as above, then held to
    // -1000000..1000000, far off the pitch, so that sums of positions and steps stay
    // well inside an int however long the match.
    bool ReadPosition(int& out);

private:
    std::FILE* f;
    bool failed;
};
