// Writing files and folders: RGBA pictures (row by row, alpha not premultiplied) as PNG,
// XPM and C arrays of ARGB words, and any bytes as they are. Called by main, icon.cpp and pack.cpp (the WAV files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Creates the folder unless it is there already.
bool MakeDir(const std::string& path);

// The bytes as the whole file, with a message on standard error when that fails.
bool WriteFile(const std::string& path, const std::string& bytes);

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

// An XPM image is also C: `static const char* NAME[]`, ready to #include. Pixels less
// than half opaque are left out (the colour None), the rest are drawn opaque.
bool WriteXpm(const std::string& path, const std::string& name, const std::vector<uint8_t>& rgba, int w, int h);

// Square RGBA pictures of several sizes as C: `static const unsigned long NAME[]`, for each
// picture its width, its height and its pixels as 0xAARRGGBB (alpha not premultiplied),
// the form of an X window's _NET_WM_ICON property (a list of 32-bit CARDINALs, which Xlib
// takes as longs).
struct SizedPicture {
    int px;
    std::vector<uint8_t> rgba;
};
bool WriteArgbArray(const std::string& path, const std::string& name, const std::vector<SizedPicture>& pictures);
