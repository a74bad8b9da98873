// An animated GIF written frame by frame with giflib: one palette for the whole picture,
// each frame only the rectangle that changed since the one before (the pixels in it that
// did not change left transparent), a frame equal to the one before only lengthening its
// delay, and a loop that never ends. Used by the GIF export; knows nothing of Allegro.
#pragma once
#include <string>
#include <vector>

#include "app/gif/gif_lzw.h"
#include "app/gif/gif_palette.h"

struct GifFileType;

class GifWriter {
public:
    static const int kColours = 255; // the palette's most; index 255 is the unchanged pixels
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter(); // a writer never closed leaves its file unfinished, not leaked

    // Starts `path` for frames of w x h with the given colours (up to kColours); false with a
    // one-line reason in `error`.
    bool Open(const std::string& path, int w, int h, const std::vector<Rgb>& palette, std::string& error);
    // A frame: w x h palette indices, row by row, shown for `delay` hundredths of a second.
    bool Add(const unsigned char* indices, int delay, std::string& error);
    // Writes the last frame and the end; false with a reason when the file could not be written.
    bool Close(std::string& error);
    int Written() const { return written; } // frames in the file so far

private:
    bool WritePending(std::string& error);
    GifFileType* gif = nullptr;
    std::string path; // named in every message
    int w = 0, h = 0;
    std::vector<unsigned char> shown;   // the picture after the frames written so far
    std::vector<unsigned char> pending; // the newest frame, not written until the next differs
    std::vector<unsigned char> rect;    // the changed rectangle, row by row
    std::vector<unsigned char> blocks;  // and compressed
    GifLzw lzw;
    int pending_delay = 0;
    bool has_pending = false, first = true;
    int written = 0;
};
