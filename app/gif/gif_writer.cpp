// The animated GIF's file: giflib's encoder, the loop extension, and for each frame its
// delay, its changed rectangle and its transparent pixels. Called by the GIF export.
#include "app/gif/gif_writer.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

const int kUnchanged = GifWriter::kColours; // the transparent index

// giflib's words for its error, or the system's when a write failed (a full disk: "No
// space left on device" rather than giflib's "Failed to write to given file").
std::string Reason(const std::string& what, int code) {
    if (code == E_GIF_ERR_WRITE_FAILED && errno != 0) return what + ": " + std::strerror(errno);
    const char* text = GifErrorString(code);
    return what + ": " + (text ? text : "unknown giflib error");
}

// out = now, but kUnchanged (255, all bits set) where now equals was: eight pixels at a
// time, a byte of the difference that is not zero keeping its pixel.
void Unchanged(const unsigned char* now, const unsigned char* was, unsigned char* out, int n) {
    static_assert(kUnchanged == 0xFF, "the unchanged pixels are the bytes with every bit set");
    const uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        uint64_t a, b;
        std::memcpy(&a, now + x, 8);
        std::memcpy(&b, was + x, 8);
        const uint64_t d = a ^ b;
        const uint64_t differs = (((d & low7) + low7) | d) & ~low7; // the top bit of each byte that differs
        const uint64_t same = ~((differs >> 7) * 0xFF);
        const uint64_t o = a | same;
        std::memcpy(out + x, &o, 8);
    }
    for (; x < n; x++) out[x] = now[x] == was[x] ? kUnchanged : now[x];
}

} // namespace

GifWriter::~GifWriter() {
    if (gif) EGifCloseFile(gif, nullptr);
}

bool GifWriter::Open(const std::string& file, int width, int height, const std::vector<Rgb>& palette,
                     std::string& error) {
    path = file;
    // giflib would make the file readable by its owner alone: a GIF is made to be shared.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    int code = 0;
    gif = EGifOpenFileHandle(fd, &code);
    if (!gif) {
        close(fd);
        error = Reason("cannot write " + path, code);
        return false;
    }
    w = width, h = height;
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) {
        error = "no memory for the palette";
        return false;
    }
    std::memset(map->Colors, 0, 256 * sizeof(GifColorType));
    for (size_t i = 0; i < palette.size() && i < kColours; i++)
        map->Colors[i] = {palette[i].r, palette[i].g, palette[i].b};
    EGifSetGifVersion(gif, true);
    const bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // NETSCAPE2.0: loop, 0 times more meaning for ever.
    static const unsigned char loop[3] = {1, 0, 0};
    if (!ok || EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK || EGifPutExtensionBlock(gif, 3, loop) != GIF_OK ||
        EGifPutExtensionTrailer(gif) != GIF_OK) {
        error = Reason("cannot write " + path, gif->Error);
        return false;
    }
    shown.assign(static_cast<size_t>(w) * h, 0);
    pending.assign(shown.size(), 0);
    rect.reserve(shown.size());
    return true;
}

bool GifWriter::Add(const unsigned char* indices, int delay, std::string& error) {
    const size_t n = static_cast<size_t>(w) * h;
    if (has_pending && pending_delay + delay <= 65535 && std::memcmp(indices, pending.data(), n) == 0) {
        pending_delay += delay; // the same picture stays longer (up to the longest delay a frame holds)
        return true;
    }
    if (has_pending && !WritePending(error)) return false;
    std::memcpy(pending.data(), indices, n);
    pending_delay = delay;
    has_pending = true;
    return true;
}

// The pending frame as the rectangle in which it differs from what is shown, its unchanged
// pixels transparent; the first frame whole.
bool GifWriter::WritePending(std::string& error) {
    int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    if (!first) {
        x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; y++) {
            const unsigned char* a = &pending[static_cast<size_t>(y) * w];
            const unsigned char* b = &shown[static_cast<size_t>(y) * w];
            if (std::memcmp(a, b, w) == 0) continue;
            int l = 0, r = w - 1;
            while (a[l] == b[l]) l++;
            while (a[r] == b[r]) r--;
            x0 = std::min(x0, l), x1 = std::max(x1, r), y0 = std::min(y0, y), y1 = y;
        }
        if (x1 < 0) x0 = y0 = x1 = y1 = 0; // nothing changed: one transparent pixel carries the delay
    }
    const int rw = x1 - x0 + 1, rh = y1 - y0 + 1;
    rect.resize(static_cast<size_t>(rw) * rh);
    for (int y = 0; y < rh; y++) {
        const size_t at = static_cast<size_t>(y0 + y) * w + x0;
        const unsigned char* now = &pending[at];
        unsigned char* was = &shown[at];
        unsigned char* out = &rect[static_cast<size_t>(y) * rw];
        if (first)
            std::memcpy(out, now, rw);
        else
            Unchanged(now, was, out, rw);
        std::memcpy(was, now, rw);
    }
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = pending_delay;
    gcb.TransparentColor = first ? NO_TRANSPARENT_COLOR : kUnchanged;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // giflib writes the image's header and the code size; the codes come from our encoder.
    lzw.Compress(rect.data(), rect.size(), blocks);
    errno = 0;
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
              EGifPutImageDesc(gif, x0, y0, rw, rh, false, nullptr) == GIF_OK;
    for (size_t at = 0; ok && at < blocks.size(); at += blocks[at] + 1)
        ok = (at == 0 ? EGifPutCode(gif, 8, &blocks[at]) : EGifPutCodeNext(gif, &blocks[at])) == GIF_OK;
    ok = ok && EGifPutCodeNext(gif, nullptr) == GIF_OK;
    if (!ok) {
        error = Reason("cannot write " + path, gif->Error);
        return false;
    }
    first = false;
    written++;
    return true;
}

bool GifWriter::Close(std::string& error) {
    bool ok = !has_pending || WritePending(error);
    has_pending = false;
    int code = 0;
    errno = 0;
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        error = Reason("cannot finish " + path, code);
        ok = false;
    }
    gif = nullptr;
    return ok;
}
