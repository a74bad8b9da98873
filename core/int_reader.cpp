// IntReader: whitespace-separated decimal integers, as "players.txt" and the corner files
// hold them. Called by LoadHomePositions and pozice_hracu.
#include "core/int_reader.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/data_files.h"

IntReader::IntReader(const char* path) : f(OpenDataFile(path)), failed(f == nullptr) {}

IntReader::~IntReader() {
    if (f) std::fclose(f);
}

bool IntReader::Read(int& out) {
    if (failed) return false;
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(f);
    }
    if (c == EOF || !std::isdigit(c)) {
        failed = true;
        return false;
    }
    long long v = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) {
        v = v * 10 + (c - '0');
        if (v > 2147483648LL) { // beyond any 32-bit value; stop before the sum can overflow
            failed = true;
            return false;
        }
    }
    if (c != EOF) std::ungetc(c, f); // the first non-digit is left for the next read
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) {
        failed = true;
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool IntReader::ReadPosition(int& out) {
    if (!Read(out)) return false;
    out = std::clamp(out, -1000000, 1000000);
    return true;
}
