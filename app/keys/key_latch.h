// The keys' presses since the match last polled: a key pressed and let go between two
// frames (a tap shorter than a tick) still counts as held at the next poll, once. Allegro's
// keyboard callback notes each press; the Allegro platform takes them when it latches the
// keys the match sees (held now, or pressed since the last latch).
#pragma once
#include <atomic>
#include <cstdint>

class PressLog {
public:
    void Note(int scancode); // any thread: a key went down
    // The keys noted since the last Take (main thread), the log then empty.
    struct Presses {
        uint64_t bits[2] = {0, 0};
        bool Has(int scancode) const { return scancode >= 0 && scancode < 128 && (bits[scancode >> 6] >> (scancode & 63)) & 1; }
    };
    Presses Take();
    Presses Peek() const; // the same, left in the log

private:
    std::atomic<uint64_t> bits[2] = {{0}, {0}};
};

PressLog& KeyPresses(); // the game's keyboard
