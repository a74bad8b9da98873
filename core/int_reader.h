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
    bool Read(int& out); // false on a missing file, end of file, no digit, or a value beyond 32 bits

private:
    std::FILE* f;
    bool failed;
};
