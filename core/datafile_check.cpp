// The datafile walk: the packfile's LZSS unpacked into memory, then every object's sizes
// checked against what holds them, nested datafiles included, before Allegro sees the file.
#include "core/datafile_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/data_files.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr uint32_t Id(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d);
}

// Allegro's packfile compression: a flag byte, then eight tokens, lowest bit first; a set
// bit is a literal byte, a clear one an (index, length) pair into a 4096-byte ring that
// starts at 4078. The stream simply ends with the file.
Bytes Unpack(const unsigned char* p, size_t n) {
    Bytes out;
    unsigned char ring[4096] = {};
    unsigned at = 4078;
    size_t i = 0;
    while (i < n) {
        const unsigned flags = p[i++];
        for (int bit = 0; bit < 8 && i < n; bit++) {
            if (flags >> bit & 1) {
                out.push_back(ring[at] = p[i++]);
                at = (at + 1) & 4095;
                continue;
            }
            if (i + 1 >= n) return out; // half a pair: the stream is over
            unsigned from = p[i] | (p[i + 1] & 0xF0) << 4;
            const int length = (p[i + 1] & 0x0F) + 3;
            i += 2;
            for (int k = 0; k < length; k++) {
                out.push_back(ring[at] = ring[from]);
                at = (at + 1) & 4095;
                from = (from + 1) & 4095;
            }
        }
    }
    return out;
}

// Big-endian fields, as the datafile stores them, taken only while they fit.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p(p), left(n) {}
    bool Take(size_t n, const unsigned char*& at) {
        if (n > left) return false;
        at = p;
        p += n;
        left -= n;
        return true;
    }
    bool U32(uint32_t& v) {
        const unsigned char* b;
        if (!Take(4, b)) return false;
        v = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
        return true;
    }
    bool I32(int64_t& v) { // the file's signed 32-bit field, widened
        uint32_t u;
        if (!U32(u)) return false;
        v = u < 0x80000000u ? int64_t(u) : int64_t(u) - 0x100000000LL;
        return true;
    }
    bool I16(int& v) {
        const unsigned char* b;
        if (!Take(2, b)) return false;
        const int u = b[0] << 8 | b[1];
        v = u < 0x8000 ? u : u - 0x10000;
        return true;
    }
    bool U16(int& v) {
        if (!I16(v)) return false;
        v &= 0xFFFF;
        return true;
    }
    size_t Left() const { return left; }

private:
    const unsigned char* p;
    size_t left;
};

bool Objects(Reader& r, int depth);

// Picture depths as a datafile stores them: bytes a pixel, 0 for a depth Allegro has not.
int PixelBytes(int bits) {
    switch (bits) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: return 3;
    case 32: case -32: return 4;
    default: return 0;
    }
}

// The object's own data, by type. Other types are taken by Allegro as they stand, within
// their sizes.
bool Content(uint32_t type, Reader& r, int depth) {
    int bits, a, b;
    int64_t length;
    if (type == Id('F', 'I', 'L', 'E')) return Objects(r, depth + 1);
    if (type == Id('S', 'A', 'M', 'P')) {
        if (!r.I16(bits) || !r.U16(a) || !r.I32(length) || length < 0) return false;
        const int64_t frame = (bits == 8 || bits == -8 ? 1 : 2) * (bits < 0 ? 2 : 1);
        return length * frame <= int64_t(r.Left());
    }
    if (type == Id('B', 'M', 'P', ' ') || type == Id('C', 'M', 'P', ' ') || type == Id('X', 'C', 'M', 'P')) {
        if (!r.I16(bits) || !r.U16(a) || !r.U16(b) || PixelBytes(bits) == 0) return false;
        return int64_t(a) * b * PixelBytes(bits) <= int64_t(r.Left());
    }
    if (type == Id('R', 'L', 'E', ' ')) {
        if (!r.I16(bits) || !r.U16(a) || !r.U16(b) || PixelBytes(bits) == 0 || !r.I32(length)) return false;
        return length >= 0 && length <= int64_t(r.Left());
    }
    if (type == Id('P', 'A', 'L', ' ')) return r.Left() >= 1024;
    return true;
}

// One object: its properties, type, the two sizes and the data, unpacked when its
// unpacked size is negative.
bool Object(Reader& r, int depth) {
    uint32_t type;
    const unsigned char* at;
    int64_t size, unpacked;
    for (;;) {
        if (!r.U32(type)) return false;
        if (type != Id('p', 'r', 'o', 'p')) break;
        uint32_t id;
        if (!r.U32(id) || !r.I32(size) || size < 0 || !r.Take(size_t(size), at)) return false;
    }
    if (!r.I32(size) || !r.I32(unpacked) || size < 0 || !r.Take(size_t(size), at)) return false;
    if (unpacked >= 0) {
        if (unpacked != size) return false;
        Reader data(at, size_t(size));
        return Content(type, data, depth);
    }
    const Bytes data = Unpack(at, size_t(size));
    if (int64_t(data.size()) < -unpacked) return false;
    Reader in(data.data(), size_t(-unpacked));
    return Content(type, in, depth);
}

// A count of objects, then the objects. Nesting deeper than 32 datafiles is refused
// rather than followed.
bool Objects(Reader& r, int depth) {
    int64_t count;
    if (depth > 32 || !r.I32(count) || count < 0) return false;
    for (int64_t i = 0; i < count; i++)
        if (!Object(r, depth)) return false;
    return true;
}

bool ReadAll(const char* path, Bytes& out) {
    std::FILE* f = OpenDataFile(path);
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace

bool DatafileLooksSound(const Bytes& file) {
    Reader head(file.data(), file.size());
    uint32_t magic;
    if (!head.U32(magic)) return false;
    Bytes unpacked;
    const unsigned char* body = file.data() + 4;
    size_t n = file.size() - 4;
    if (magic == Id('s', 'l', 'h', '!')) {
        unpacked = Unpack(body, n);
        body = unpacked.data();
        n = unpacked.size();
    } else if (magic != Id('s', 'l', 'h', '.')) {
        return false;
    }
    Reader r(body, n);
    uint32_t all;
    return r.U32(all) && all == Id('A', 'L', 'L', '.') && Objects(r, 0);
}

bool DatafileLooksSound(const char* path) {
    Bytes file;
    return ReadAll(path, file) && DatafileLooksSound(file);
}
