// The PNG writer (zlib for the compressed pixel data), the XPM writer and the ARGB array
// writer of the icon's pictures, and the plain file and folder makers. Called by main,
// icon.cpp and pack.cpp.
#include "tools/assets/image_files.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <map>

// A path that already exists counts as success, so the tool can run again over its own output.
// Only the last folder of the path is made; its parents must exist.
bool MakeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "make_assets: cannot create %s\n", path.c_str());
    return false;
}

// An existing file is replaced. The result of fclose counts too, because buffered bytes may reach
// the disk only then and a full disk may show up there first.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
    return ok;
}

namespace {

// Most significant byte first, as PNG wants its numbers: 13 becomes 00 00 00 0d.
void Be32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// A chunk: length, type, data, and the CRC of type and data.
void Chunk(std::string& png, const char* type, const std::string& data) {
    // The length counts the data alone, without type or CRC, so the empty IEND chunk has length 0
    // yet takes 12 bytes. The type must have four characters.
    Be32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

} // namespace

// Needs w * h * 4 bytes in rgba, rows from the top, four bytes a pixel.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    // Every row starts with filter type 0: the bytes as they are.
    std::string raw;
    // Each row grows by its filter byte: a 64 by 64 picture gives 64 * 257 = 16448 bytes.
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&rgba[static_cast<size_t>(y) * w * 4]), static_cast<size_t>(w) * 4);
    }
    // Goes in as the room available, the worst case, and comes out of compress2 as the bytes used.
    // Without the resize below, the unused tail would end up in the IDAT chunk.
    uLongf packed_size = compressBound(raw.size());
    std::string packed(packed_size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packed_size, reinterpret_cast<const Bytef*>(raw.data()),
                  raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
        std::fprintf(stderr, "make_assets: cannot compress %s\n", path.c_str());
        return false;
    }
    packed.resize(packed_size);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Be32(header, static_cast<uint32_t>(w));
    Be32(header, static_cast<uint32_t>(h));
    // The explicit length is needed because the text holds zero bytes, at which a plain conversion
    // would stop. It brings the header to the 13 bytes of an IHDR.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits a channel, RGBA, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return WriteFile(path, png);
}

bool WriteXpm(const std::string& path, const std::string& name, const std::vector<uint8_t>& rgba, int w, int h) {
    // The colours in order of first use; the key 0 stands for None.
    std::map<uint32_t, int> index;
    std::vector<uint32_t> colours;
    std::vector<int> pixel(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixel.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // XPM has no partial transparency, so alpha below 128 becomes None and the rest opaque.
        // The extra bit 0x1000000 keeps opaque black apart from key 0.
        uint32_t key = p[3] < 128 ? 0 : 0x1000000u | (p[0] << 16) | (p[1] << 8) | p[2];
        auto found = index.find(key);
        if (found == index.end()) {
            found = index.emplace(key, static_cast<int>(colours.size())).first;
            colours.push_back(key);
        }
        pixel[i] = found->second;
    }
    // Each pixel is a few characters from this alphabet (no quote or backslash).
    const std::string alphabet = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:<>,/|";
    int chars = 1;
    // The alphabet has 79 characters, so up to 79 colours need one character a pixel, 80 need two,
    // and two last up to 6241.
    for (size_t reach = alphabet.size(); reach < colours.size(); reach *= alphabet.size()) ++chars;
    // Writes n in base 79, lowest digit first and always chars long: with two characters, 79 gives
    // ".#" and 80 gives "##". The fixed width is what lets a reader split a row into pixels.
    auto code = [&](int n) {
        std::string s;
        for (int k = 0; k < chars; ++k, n /= static_cast<int>(alphabet.size())) s += alphabet[n % alphabet.size()];
        return s;
    };

    std::string xpm = "/* XPM */\nstatic const char* " + name + "[] = {\n";
    xpm += "\"" + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(colours.size()) + " " +
           std::to_string(chars) + "\",\n";
    for (size_t c = 0; c < colours.size(); ++c) {
        // Eight bytes just hold "#rrggbb" and its terminator; the mask takes off the opaque mark,
        // which would make a seventh digit.
        char value[8] = "None";
        if (colours[c]) std::snprintf(value, sizeof value, "#%06x", colours[c] & 0xffffff);
        xpm += "\"" + code(static_cast<int>(c)) + " c " + value + "\",\n";
    }
    for (int y = 0; y < h; ++y) {
        xpm += "\"";
        for (int x = 0; x < w; ++x) xpm += code(pixel[static_cast<size_t>(y) * w + x]);
        xpm += y + 1 < h ? "\",\n" : "\"\n";
    }
    return WriteFile(path, xpm + "};\n");
}

// Each picture is its width, its height, then px * px words with alpha in the top byte, so the
// RGBA bytes are reordered. The sizes let a reader find where the next picture starts.
bool WriteArgbArray(const std::string& path, const std::string& name, const std::vector<SizedPicture>& pictures) {
    std::string c = "static const unsigned long " + name + "[] = {";
    char word[16];
    for (const SizedPicture& p : pictures) {
        c += "\n    " + std::to_string(p.px) + ", " + std::to_string(p.px) + ",";
        const size_t pixels = static_cast<size_t>(p.px) * p.px;
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* q = &p.rgba[i * 4];
            std::snprintf(word, sizeof word, "0x%02x%02x%02x%02xu,", q[3], q[0], q[1], q[2]);
            c += i % 8 == 0 ? "\n    " : " ";
            c += word;
        }
    }
    return WriteFile(path, c + "\n};\n");
}
