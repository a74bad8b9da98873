// Writing files: RGBA pictures (row by row, alpha not premultiplied) as PNG and XPM, and
// any bytes as they are. Called by icon.cpp and by pack.cpp for the sounds' WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes as the whole file, with a message on standard error when that fails.
bool WriteFile(const std::string& path, const std::string& bytes);

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

// An XPM image is also C: `static const char* NAME[]`, ready to #include. Pixels less
// than half opaque are left out (the colour None), the rest are drawn opaque.
bool WriteXpm(const std::string& path, const std::string& name, const std::vector<uint8_t>& rgba, int w, int h);
