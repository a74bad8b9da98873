// Reads an animated GIF back with giflib, as a viewer shows it: each frame's whole picture
// after drawing it over the ones before, its delay, and whether it loops. Included by the
// tests of the GIF writer and the export.
#pragma once
#include <gif_lib.h>

#include <cstring>
#include <string>
#include <vector>

using Frame = std::vector<unsigned char>;

// Each frame as it is shown: the canvas after drawing it, and its delay.
struct ReadBack {
    int w = 0, h = 0;
    bool loops = false;
    std::vector<Frame> pictures; // palette indices
    std::vector<GifColorType> palette;
    std::vector<int> delays;
};

inline ReadBack Read(const std::string& path) {
    ReadBack r;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) return r;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &code);
        return r;
    }
    r.w = gif->SWidth, r.h = gif->SHeight;
    if (gif->SColorMap) r.palette.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    // The loop extension stands before the first frame, which giflib files it with.
    const SavedImage& head = gif->SavedImages[0];
    for (int i = 0; gif->ImageCount > 0 && i + 1 < head.ExtensionBlockCount; i++) {
        const ExtensionBlock& e = head.ExtensionBlocks[i];
        const ExtensionBlock& sub = head.ExtensionBlocks[i + 1];
        r.loops |= e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
                   std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0 && sub.ByteCount == 3 && sub.Bytes[0] == 1 &&
                   sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
    }
    Frame canvas(r.w * r.h, 0);
    for (int k = 0; k < gif->ImageCount; k++) {
        GraphicsControlBlock gcb;
        DGifSavedExtensionToGCB(gif, k, &gcb);
        const SavedImage& im = gif->SavedImages[k];
        const GifImageDesc& d = im.ImageDesc;
        for (int y = 0; y < d.Height; y++)
            for (int x = 0; x < d.Width; x++) {
                const int p = im.RasterBits[y * d.Width + x];
                if (p != gcb.TransparentColor) canvas[(d.Top + y) * r.w + d.Left + x] = static_cast<unsigned char>(p);
            }
        r.pictures.push_back(canvas);
        r.delays.push_back(gcb.DelayTime);
    }
    DGifCloseFile(gif, &code);
    return r;
}

