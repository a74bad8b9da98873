// The checks that data files pass before they are read: the datafile's structure, the
// picture headers, and pipes or folders in place of files, all on files made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/data_files.h"
#include "core/datafile_check.h"
#include "core/int_reader.h"
#include "tests/fixture.h"
#include "view/pictures.h"

namespace {

// Four bytes with the highest first, as pack_mputl writes them: L(400) is 00 00 01 90. A negative
// argument wraps round on conversion, so a count of -1 goes out as ff ff ff ff.
std::string L(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
// The low 16 bits, highest byte first. Negative values keep their two's complement form, so W(-16)
// is ff f0.
std::string W(int v) { return {char(v >> 8), char(v)}; }

// The length counts frames and data_bytes counts bytes. Nothing ties the two together, so a row
// can declare a sample longer than its data. Negative bits mark a stereo sample.
std::string Samp(int bits, int length, size_t data_bytes) {
    return W(bits) + W(22050) + L(length) + std::string(data_bytes, 'x');
}
// An object stored as it stands: type, both sizes, the data.
std::string Obj(uint32_t type, const std::string& data, int unpacked = -1) {
    // Only the second size can be overridden; the first always matches the data, so later objects
    // stay where the list expects them. Any negative value means both sizes agree.
    return L(type) + L(data.size()) + L(unpacked < 0 ? data.size() : unpacked) + data;
}
// A property carries one size where an object carries two, and it does not count towards the
// object count of its list.
std::string Prop(uint32_t id, const std::string& text) { return L(DAT_PROPERTY) + L(id) + L(text.size()) + text; }
// The count is written as given, never checked against the objects, so that rows can make it lie.
std::string List(int count, const std::string& objects) { return L(count) + objects; }
std::string Plain(const std::string& body) { return "slh." + L(DAT_MAGIC) + body; }

// One byte a frame: 8 header bytes and 10 of data make an 18-byte body, 30 bytes with type and
// sizes.
const std::string kSample8 = Obj(DAT_SAMPLE, Samp(8, 10, 10));
// 5 frames of two channels at two bytes each need exactly 20 bytes.
const std::string kSample16Stereo = Obj(DAT_SAMPLE, Samp(-16, 5, 20));

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The datafile as start-up takes it: Allegro reads only what passed the check.
DATAFILE* Loaded(const char* path) { return DatafileLooksSound(path) ? load_datafile(path) : nullptr; }

std::string Saved(const std::string& bytes) {
    const std::string path = TempDir() + "/trovak.dat";
    WriteFile(path, bytes);
    return path;
}

std::string Read(const std::string& path) {
    std::string s;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int, because a char could not tell the byte ff from EOF, and packed files may hold
        // any byte.
        int c;
        while ((c = std::fgetc(f)) != EOF) s += char(c);
        std::fclose(f);
    }
    // A file that cannot be opened gives the same empty string as an empty file.
    return s;
}

// The same datafile written by Allegro's own packfile code: packed whole ("slh!"), or
// plain with its second object packed by itself.
std::string WrittenByAllegro(bool packed_whole) {
    const std::string path = TempDir() + "/trovak.dat";
    // Opening for writing already puts the "slh!" or "slh." word in the file, so the head below
    // starts at DAT_MAGIC.
    PACKFILE* f = pack_fopen(path.c_str(), packed_whole ? F_WRITE_PACKED : F_WRITE_NOPACK);
    // The count of 3 covers this sample, the chunk and the stereo sample; the property is left out
    // of it.
    const std::string head = L(DAT_MAGIC) + L(3) + Prop(DAT_ID('N', 'A', 'M', 'E'), "WHISTLE") + kSample8;
    pack_fwrite(head.data(), head.size(), f);
    // Only the type is written by hand: closing the chunk writes its two sizes and then its data
    // into f.
    pack_mputl(DAT_SAMPLE, f);
    PACKFILE* chunk = pack_fopen_chunk(f, packed_whole ? 0 : 1);
    // 400 equal bytes, so that packing really shrinks the object and its two sizes differ.
    const std::string repeated = Samp(8, 400, 0) + std::string(400, 'a');
    pack_fwrite(repeated.data(), repeated.size(), chunk);
    pack_fclose_chunk(chunk);
    pack_fwrite(kSample16Stereo.data(), kSample16Stereo.size(), f);
    // The file must be closed before it is read back, since buffered bytes reach the disk only
    // then.
    pack_fclose(f);
    return Read(path);
}

TEST(DatafileCheckTest, WholeDatafilesPassAndEveryCutOneIsRefused) {
    const struct {
        const char* reason;
        std::string file;
    } cases[] = {
        {"plain, with a property and a nested datafile",
         Plain(List(3, Prop(DAT_ID('N', 'A', 'M', 'E'), "GOAL") + kSample8 +
                           Obj(DAT_FILE, List(1, kSample16Stereo)) + kSample8))},
        {"packed whole by Allegro", WrittenByAllegro(true)},
        {"one object packed by itself by Allegro", WrittenByAllegro(false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_TRUE(DatafileLooksSound(Bytes(c.file)));
        DATAFILE* d = Loaded(Saved(c.file).c_str());
        // An assertion that ends the test, because the next lines read through the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d[0].type, DAT_SAMPLE);
        // Each of these files holds three top-level objects, so the end marker sits at index 3.
        EXPECT_EQ(d[3].type, DAT_END);
        unload_datafile(d);
        // Every proper prefix is tried, from the empty file to one byte short. This works only
        // because the files have no trailing bytes: a cut always takes something an object or a
        // header needs.
        for (size_t n = 0; n < c.file.size(); n++)
            EXPECT_FALSE(DatafileLooksSound(Bytes(c.file.substr(0, n)))) << "cut to " << n << " bytes";
        EXPECT_EQ(Loaded(Saved(c.file.substr(0, c.file.size() / 2)).c_str()), nullptr);
    }
}

TEST(DatafileCheckTest, SizesMustFitWhatHoldsThem) {
    std::string nested = kSample8;
    // Each turn makes the previous object the only entry of a nested datafile, adding 16 bytes:
    // type, two sizes and a count. All sizes stay right, so depth is the only thing to refuse.
    for (int depth = 0; depth < 40; depth++) nested = Obj(DAT_FILE, List(1, nested));
    const struct {
        const char* reason;
        std::string file;
        bool sound;
    } cases[] = {
        {"no objects at all", Plain(List(0, "")), true},
        {"an object of a type the game never plays is taken as it stands",
         Plain(List(1, Obj(DAT_ID('X', 'Y', 'Z', ' '), "anything"))), true},
        {"a picture that fits its object", Plain(List(1, Obj(DAT_BITMAP, W(16) + W(3) + W(2) + std::string(12, 'p')))),
         true},
        {"bytes after the last object are never read", Plain(List(1, kSample8) + "trailing"), true},
        {"no packfile magic", L(DAT_MAGIC) + List(1, kSample8), false},
        {"a packfile that is no datafile", "slh." + L(DAT_ID('N', 'O', 'P', 'E')) + List(1, kSample8), false},
        {"a negative object count", Plain(List(-1, kSample8)), false},
        {"more objects counted than there are", Plain(List(2, kSample8)), false},
        {"a property longer than the file", Plain(List(1, L(DAT_PROPERTY) + L(1) + L(5000) + kSample8)), false},
        {"a sample longer than its object", Plain(List(1, Obj(DAT_SAMPLE, Samp(8, 1000, 10)))), false},
        {"a stereo 16-bit sample takes four bytes a frame", Plain(List(1, Obj(DAT_SAMPLE, Samp(-16, 5, 10)))), false},
        {"a sample of negative length", Plain(List(1, Obj(DAT_SAMPLE, Samp(8, -1, 10)))), false},
        {"the two sizes of a plain object disagree", Plain(List(1, Obj(DAT_SAMPLE, Samp(8, 10, 10), 99))), false},
        {"a nested datafile counting more than it holds", Plain(List(1, Obj(DAT_FILE, List(2, kSample8)))), false},
        {"a picture larger than its object", Plain(List(1, Obj(DAT_BITMAP, W(16) + W(300) + W(200) + "p"))), false},
        {"a picture of a depth Allegro does not know", Plain(List(1, Obj(DAT_BITMAP, W(12) + W(1) + W(1) + "pp"))),
         false},
        {"datafiles nested 40 deep", Plain(List(1, nested)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(DatafileLooksSound(Bytes(c.file)), c.sound);
        // The same bytes again by way of a file. On a refusal Loaded returns null without calling
        // Allegro, so the result has to follow the check.
        DATAFILE* d = Loaded(Saved(c.file).c_str());
        EXPECT_EQ(d != nullptr, c.sound) << "what Allegro is given is what passed the check";
        if (d) unload_datafile(d);
    }
}

// ---------------------------------------------------------------------------------------
// Pictures: the header's sizes within limits and within the file.

std::string SavedPicture(int depth, int w, int h) {
    const std::string path = TempDir() + "/picture.pcx";
    BITMAP* b = create_bitmap_ex(depth, w, h);
    // An 8-bit bitmap takes a palette index as its colour; deeper ones need the components packed
    // for their depth.
    clear_to_color(b, depth == 8 ? 3 : makecol_depth(depth, 10, 200, 30));
    PALETTE pal;
    get_palette(pal);
    save_bitmap(path.c_str(), b, pal);
    destroy_bitmap(b);
    return Read(path);
}

// PCX words have the low byte first, unlike those of a datafile: 64999 becomes e7 fd. The string
// is taken by value, so calls can be nested and the original picture stays whole for other rows.
std::string Patched(std::string file, size_t at, int value) { // a little-endian word
    file[at] = char(value & 255);
    file[at + 1] = char(value >> 8);
    return file;
}

TEST(PictureCheckTest, HeaderSizesMustBeSaneAndFitTheFile) {
    const std::string pic8 = SavedPicture(8, 40, 30), pic24 = SavedPicture(24, 41, 30);
    // Offsets 8 and 10 hold xmax and ymax, which are inclusive: 64999 and 21999 mean 65000 x
    // 22000. The bytes per line at 66 are raised to match, so short lines are not what gets the
    // file refused.
    std::string huge = Patched(Patched(Patched(pic24, 8, 64999), 10, 21999), 66, 65000);
    huge.resize(25000, '\0');
    std::string planes2 = pic8, bits4 = pic8;
    // Byte 65 is the number of planes and byte 3 the bits per pixel in each. The header is 128
    // bytes long, so the row cut to 100 ends inside it and the one cut to 140 keeps 12 bytes of
    // picture data.
    planes2[65] = 2;
    bits4[3] = 4;
    const struct {
        const char* reason;
        std::string file;
        bool sound;
    } cases[] = {
        {"8-bit, as Allegro saves it", pic8, true},
        {"24-bit with an odd width, as Allegro saves it", pic24, true},
        {"a 25 KB file claiming 65000 x 22000 pixels", huge, false},
        {"xmin beyond xmax", Patched(pic8, 4, 50), false},
        {"9000 pixels wide with lines to match", Patched(Patched(pic8, 8, 8999), 66, 9000), false},
        {"lines shorter than the picture is wide", Patched(pic8, 66, 20), false},
        {"two planes", planes2, false},
        {"four bits a plane", bits4, false},
        {"cut inside the header", pic8.substr(0, 100), false},
        {"cut just after the header", pic8.substr(0, 140), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string path = TempDir() + "/pitch.pcx";
        WriteFile(path, c.file);
        EXPECT_EQ(PictureLooksSound(path.c_str()), c.sound);
        // The loader is run on the refused files too, and must return null for them.
        BITMAP* b = LoadPicture(path.c_str(), nullptr);
        EXPECT_EQ(b != nullptr, c.sound);
        if (b) destroy_bitmap(b);
    }
}

// ---------------------------------------------------------------------------------------
// A pipe or a folder where a data file should be counts as unreadable, and is never waited on.

TEST(DataFileTest, OnlyRegularFilesAreRead) {
    const std::string dir = TempDir();
    const std::string fifo = dir + "/fifo", folder = dir + "/folder", file = dir + "/file";
    // Without this assertion a failed mkfifo would leave a missing file, and the pipe's row would
    // pass without testing a pipe.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    WriteFile(file, "640 320");
    const struct {
        const char* reason;
        std::string path;
        bool regular;
    } cases[] = {
        {"a named pipe with nobody writing", fifo, false},
        {"a folder", folder, false},
        {"a missing file", dir + "/missing", false},
        {"a regular file", file, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A plain blocking open of a pipe waits for a writer, and here none ever comes, so a
        // mistake would show as a test that hangs.
        std::FILE* f = OpenDataFile(c.path.c_str());
        EXPECT_EQ(f != nullptr, c.regular);
        if (f) std::fclose(f);
        IntReader in(c.path.c_str());
        int v = -1;
        EXPECT_EQ(in.Read(v), c.regular);
        // False even for the regular file: "640 320" can be read as integers but is neither a
        // picture nor a datafile.
        EXPECT_FALSE(PictureLooksSound(c.path.c_str()));
        EXPECT_EQ(Loaded(c.path.c_str()), nullptr);
    }
}

} // namespace
