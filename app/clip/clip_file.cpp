// The sinks' frame, and their file's part and rename.
#include "app/clip/clip_file.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Lets unique_ptr free the frame with destroy_bitmap, so it is released on every return of
// WriteClipFile.
struct BitmapGone {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
} // namespace

bool WriteClipFile(const std::vector<ClipStep>& steps, const std::string& path, std::string& error,
                   const std::function<bool(BITMAP* frame, const std::string& part)>& write) {
    if (steps.empty()) {
        error = "nothing to export: no pictures in the clip";
        return false;
    }
    std::unique_ptr<BITMAP, BitmapGone> frame(create_bitmap_ex(16, 640, 480));
    if (!frame) {
        error = "no memory for the picture";
        return false;
    }
    const std::string part = path + ".part";
    // On false, `error` is left as `write` set it: the reason has to come from there.
    bool ok = write(frame.get(), part);
    if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
        // Worded before the remove below, which could change errno.
        error = "cannot write " + path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(part.c_str());
    return ok;
}
