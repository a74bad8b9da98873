// A recording written into memory: the sink handed to a RecordingWriter by the tests that
// read back what it made.
#pragma once
#include <string>

#include "replay/format.h"

struct Memory {
    std::string bytes; // all that reached the sink so far
    ByteSink Sink() {
        return [this](const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); };
    }
};
