// The log of key presses between two polls, one bit a scancode, set and taken atomically.
#include "app/keys/key_latch.h"

void PressLog::Note(int scancode) {
    if (scancode < 0 || scancode >= 128) return;
    bits[scancode >> 6].fetch_or(uint64_t{1} << (scancode & 63));
}

PressLog::Presses PressLog::Take() {
    Presses p;
    for (int i = 0; i < 2; i++) p.bits[i] = bits[i].exchange(0);
    return p;
}

PressLog::Presses PressLog::Peek() const {
    Presses p;
    for (int i = 0; i < 2; i++) p.bits[i] = bits[i].load();
    return p;
}

PressLog& KeyPresses() {
    static PressLog log;
    return log;
}
