// Pictures from files: checked, then loaded by Allegro, which trusts the sizes in the header.
#include "view/pictures.h"

#include <allegro.h>

#include "core/data_files.h"

BITMAP* LoadPicture(const char* path, RGB* palette) {
    return PictureLooksSound(path) ? load_bitmap(path, palette) : nullptr;
}
