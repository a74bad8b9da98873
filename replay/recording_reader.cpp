// Reading a recording's bytes back: every chunk's CRC-32 checked, the chunks it does not
// know skipped, and never past the limits of replay/format.h. The layout is described in
// docs/replay-format.md.
#include "replay/format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/small_file.h"
#include "replay/crc32.h"
#include "replay/recording_layout.h"

using namespace recording_layout;

namespace {

// Reads a chunk's payload; any read past its end makes it bad.
struct Reader {
    // The next byte to read, and below it the end of the payload; the chunk's own CRC-32 lies past
    // that end, out of a read's reach.
    const unsigned char* p;
    const unsigned char* end;
    // Once set it stays set, so a caller may read a row of fields and look at it once at the end.
    bool bad = false;
    bool More() const { return p < end && !bad; }
    // Four bytes, low byte first. The length is tested before a byte is touched, so a short
    // payload gives 0 and sets `bad`.
    uint32_t U32() {
        if (end - p < 4) return Fail();
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(p[i]) << (8 * i);
        p += 4;
        return v;
    }
    // Undoes the writer's Var: each byte brings seven bits, the lowest first, and a clear high bit
    // ends the number. AC 02 gives 0x2C + (2 << 7) = 300. A number takes at most ten bytes, at
    // shifts 0 to 63; a tenth byte that still says more is a failure.
    uint64_t Var() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p >= end) return Fail();
            const unsigned char c = *p++;
            v |= static_cast<uint64_t>(c & 0x7F) << shift;
            if (!(c & 0x80)) return v;
        }
        return Fail();
    }
    // Undoes the writer's zigzag, which keeps small negative numbers short: the lowest bit is the
    // sign, so 0, 1, 2, 3 read as 0, -1, 1, -2. For 3, v >> 1 is 1, and 1 ^ -1 is -2.
    int64_t Signed() {
        const uint64_t v = Var();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    // A number that must lie from lo to hi.
    int64_t Within(int64_t v, int64_t lo, int64_t hi) {
        // A failure gives 0 even where 0 is outside lo to hi, so the result counts only while
        // `bad` is false. A Var above kLongMax arrives here negative and fails wherever lo is 0 or
        // more.
        if (v < lo || v > hi) return Fail();
        return v;
    }
    std::string Str() {
        const uint64_t n = Var();
        // The length is held against the limit and against the bytes left before the string is
        // made, so a damaged length cannot ask for a huge allocation. A length of 0 is a valid
        // empty string.
        if (bad || n > kMaxStringBytes || n > static_cast<uint64_t>(end - p)) return Fail(), std::string();
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
    // Moving p to the end makes each later U32 or Var fail too and ends the loop on More(). The 0
    // lets a reading method fail and return in one statement.
    unsigned Fail() {
        bad = true;
        p = end;
        return 0;
    }
};

// Kept in 64 bits so that -kIntMax - 1, the lowest int, can be worked out and compared without
// overflow.
const int64_t kIntMax = 2147483647, kLongMax = 0x7FFFFFFFFFFFFFFFLL;

// The fields stand in the order the RecordingWriter constructor puts them, with no tags between
// them, so both must change together. Each number is ranged before its cast to a narrower type or
// to Level. On failure `out` is left partly filled.
bool ReadHead(Reader& r, Recording& out) {
    out.game_version = r.Str();
    out.seed = static_cast<uint32_t>(r.Within(r.Var(), 0, 0xFFFFFFFFLL));
    out.options.level = static_cast<Level>(r.Within(r.Var(), 0, LEVELS - 1));
    out.options.minutes = static_cast<int>(r.Within(r.Var(), 0, 90));
    out.options.players = static_cast<int>(r.Within(r.Var(), 1, 2));
    // Keys travel as the bits of a 32-bit mask, which has room for 32 of them.
    out.key_count = static_cast<int>(r.Within(r.Var(), 1, 32));
    out.started = static_cast<long long>(r.Within(r.Var(), 0, kLongMax));
    return !r.bad;
}

bool ReadData(Reader& r, Recording& out) {
    // A count out of range comes back as 0, so the loop does not run and the `bad` flag refuses
    // the chunk.
    const int64_t count = r.Within(r.Var(), 0, 64);
    for (int64_t i = 0; i < count && !r.bad; i++) {
        DataSum d;
        d.name = r.Str();
        // Signed, unlike the other sizes, because -1 is a value the header may hold.
        d.size = static_cast<long>(r.Within(r.Signed(), -1, kLongMax));
        d.crc = r.U32();
        out.files.push_back(d);
    }
    return !r.bad;
}

// Adds one KEYS chunk's entries to those of earlier chunks, and its STEP polls to `steps`. Unless
// `what` is All only goals are kept, but each entry is still decoded and checked, since an entry's
// length is known only by reading it.
bool ReadKeys(Reader& r, Recording& out, ReadWhat what, long long& steps) {
    while (r.More()) {
        const unsigned op = *r.p++;
        Entry e{};
        // The lowest bit of the op byte is the waiting flag, the rest the kind.
        e.waiting = op & 1;
        switch (op & ~1u) {
        case OP_STEP:
            e.kind = Entry::STEP;
            // A run holds at least one poll: playback counts a poll before comparing with n, so a
            // run of 0 would never be finished.
            e.n = static_cast<long>(r.Within(r.Var(), 1, kIntMax));
            break;
        case OP_IDLE:
        case OP_READKEY:
            if ((op & ~1u) == OP_READKEY && e.waiting) return false;
            e.kind = (op & ~1u) == OP_IDLE ? Entry::IDLE : Entry::READKEY;
            e.ticks = static_cast<int>(r.Within(r.Signed(), -kIntMax - 1, kIntMax));
            e.keys = static_cast<uint32_t>(r.Within(r.Var(), 0, 0xFFFFFFFFLL));
            break;
        case OP_HASH:
            e.kind = Entry::HASH;
            e.frame = static_cast<long>(r.Within(r.Var(), 1, kLongMax));
            e.hash = r.U32();
            break;
        case OP_GOAL:
            e.kind = Entry::GOAL;
            e.frame = static_cast<long>(r.Within(r.Var(), 1, kLongMax));
            e.ticks = static_cast<int>(r.Within(r.Var(), 0, kIntMax));
            e.n = static_cast<long>(r.Within(r.Var(), 0, kLongMax));
            break;
        case OP_PAUSE:
            e.kind = Entry::PAUSE;
            e.n = static_cast<long>(r.Within(r.Var(), 0, kLongMax));
            break;
        default:
            // An op carries no length, so an unknown one cannot be skipped as an unknown chunk
            // can.
            return false;
        }
        // Only STEP and IDLE may carry the waiting bit; on a hash, a goal or a pause it means
        // damage.
        if (e.waiting && e.kind != Entry::STEP && e.kind != Entry::IDLE) return false;
        // Tested before the entry is counted or kept, so a half-read one is neither.
        if (r.bad) return false;
        if (e.kind == Entry::STEP) steps += e.n;
        if (what == ReadWhat::All || e.kind == Entry::GOAL) out.entries.push_back(e);
    }
    return !r.bad;
}

// For the fixed fields outside a Reader; the caller must have four bytes there. The casts come
// before the shifts because a top byte of 0x80 or more would overflow an int.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

ReadResult Problem(ReadProblem p, const std::string& message) { return ReadResult{p, message}; }

// Where a recording's bytes come from: memory, or a file read a piece at a time.
class Source {
public:
    virtual ~Source() = default;
    virtual long long Size() const = 0;
    // `n` bytes from `pos` into `buf`; false when they cannot all be read.
    virtual bool ReadAt(long long pos, unsigned char* buf, size_t n) = 0;
};

// Keeps a reference, not a copy: the string must outlive the source.
class MemorySource : public Source {
public:
    explicit MemorySource(const std::string& bytes) : bytes(bytes) {}
    long long Size() const override { return static_cast<long long>(bytes.size()); }
    bool ReadAt(long long pos, unsigned char* buf, size_t n) override {
        // pos is checked first, so Size() - pos cannot be negative when it becomes a size_t;
        // subtracting also avoids an overflow in pos + n.
        if (pos < 0 || pos > Size() || n > static_cast<size_t>(Size() - pos)) return false;
        std::memcpy(buf, bytes.data() + pos, n);
        return true;
    }

private:
    const std::string& bytes;
};

// A regular file of the size it had when opened: what a running match appends later is
// not read.
class FileSource : public Source {
public:
    // The descriptor is borrowed: ReadRecordingFile opens it and closes it.
    FileSource(int fd, long long size) : fd(fd), size(size) {}
    long long Size() const override { return size; }
    bool ReadAt(long long pos, unsigned char* buf, size_t n) override {
        if (pos < 0 || pos > size || n > static_cast<size_t>(size - pos)) return false;
        // pread may hand over fewer bytes than asked, so the loop goes on from where it stopped; a
        // signal's interruption is simply tried again.
        while (n > 0) {
            const ssize_t got = pread(fd, buf, n, static_cast<off_t>(pos));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                error = got < 0 ? errno : 0;
                return false;
            }
            buf += got;
            pos += got;
            n -= static_cast<size_t>(got);
        }
        return true;
    }
    int error = 0; // the system's reason when a read failed, 0 when the file was shorter

private:
    int fd;
    long long size;
};

// A whole recording whose last chunk is an END record with its checksum right: a chunk
// before it whose length runs past the file's end has been damaged, not cut short.
bool EndsWithEndRecord(Source& src) {
    const long long size = src.Size();
    // The longest END record: 12 bytes of framing, two numbers of up to 10, the reason with its
    // length, and two U32. It never starts before byte 12, where the chunks begin.
    const long long from = std::max(12LL, size - static_cast<long long>(12 + 2 * 10 + 1 + kMaxStringBytes + 8));
    std::vector<unsigned char> tail(static_cast<size_t>(size - from));
    if (tail.size() < 12 || !src.ReadAt(from, tail.data(), tail.size())) return false;
    // The record's length varies, so each offset is tried as its start. Tag, length and CRC must
    // all fit: a 40-byte record matches only 40 bytes from the end, with a length of 28. The
    // loop's bound keeps `len` from wrapping below zero.
    for (size_t i = 0; i + 12 <= tail.size(); i++) {
        const size_t len = tail.size() - i - 12;
        if (std::memcmp(&tail[i], "END ", 4) == 0 && Le32(&tail[i + 4]) == len &&
            Crc32(0, &tail[i], 8 + len) == Le32(&tail[i + 8 + len]))
            return true;
    }
    return false;
}

// Walks the chunks in file order. Damage returns at once; a `break` means the bytes ran out or the
// END record was read, and the checks after the loop tell which. With EndsEarly, `out` keeps what
// was read before the cut.
ReadResult Read(Source& src, Recording& out, ReadWhat what) {
    out = Recording();
    const long long size = src.Size();
    unsigned char start[12];
    if (size < 12 || !src.ReadAt(0, start, 12) || std::memcmp(start, kMagic, 8) != 0)
        return Problem(ReadProblem::NotARecording, "not a football recording");
    const uint32_t version = Le32(start + 8);
    if (version == 0) return Problem(ReadProblem::NotARecording, "not a football recording");
    if (version > kFormatVersion)
        return Problem(ReadProblem::NewerFormat, "a recording of format version " + std::to_string(version) +
                                                     ", newer than this game reads (" + std::to_string(kFormatVersion) + ")");
    out.format_version = version;
    bool head = false, files = false;
    long long pos = 12, steps = 0; // steps: the ticks that the STEP runs take, one a poll
    uint32_t whole_crc = Crc32(0, start, 12); // of the magic, the version and each chunk but its CRC
    Bytes chunk;
    while (pos < size) {
        const std::string at = " at byte " + std::to_string(pos);
        if (size - pos < 12) break; // cut short
        unsigned char tag_len[8];
        if (!src.ReadAt(pos, tag_len, 8)) break;
        const uint32_t len = Le32(tag_len + 4);
        // Refused before the buffer is resized to this length.
        if (len > kMaxChunkBytes)
            return Problem(ReadProblem::Damaged, "damaged: the chunk" + at + " claims " + std::to_string(len) +
                                                     " bytes, more than any recording's chunk holds");
        if (size - pos - 12 < len) { // cut short, or a length damaged in a whole recording
            if (EndsWithEndRecord(src))
                return Problem(ReadProblem::Damaged, "damaged: the length of the chunk" + at +
                                                         " runs past the end of the recording");
            break;
        }
        // Tag and length are read again with the payload, so that one buffer holds all that the
        // CRC covers.
        chunk.resize(8 + len + 4);
        if (!src.ReadAt(pos, chunk.data(), chunk.size())) break;
        const unsigned char* tag = chunk.data();
        if (Crc32(0, tag, 8 + len) != Le32(tag + 8 + len))
            return Problem(ReadProblem::Damaged, "damaged: the checksum of the chunk" + at + " does not match");
        Reader r{tag + 8, tag + 8 + len};
        bool ok = true;
        if (std::memcmp(tag, "HEAD", 4) == 0) {
            ok = head = ReadHead(r, out);
        } else if (std::memcmp(tag, "DATA", 4) == 0) {
            ok = files = ReadData(r, out);
        } else if (std::memcmp(tag, "KEYS", 4) == 0) {
            // Entries before both HEAD and DATA are damage, and are not even read.
            ok = head && files && ReadKeys(r, out, what, steps);
        } else if (std::memcmp(tag, "SCOR", 4) == 0) {
            out.goals_home = static_cast<int>(r.Within(r.Var(), 0, kIntMax));
            out.goals_away = static_cast<int>(r.Within(r.Var(), 0, kIntMax));
            ok = out.has_score = !r.bad && head && files;
        } else if (std::memcmp(tag, "END ", 4) == 0) {
            out.frames = static_cast<long>(r.Within(r.Var(), 0, kLongMax));
            out.ticks = static_cast<long>(r.Within(r.Var(), 0, kMaxTicks));
            out.end_reason = r.Str();
            // Format version 1 has no final hash in its END record.
            if (version >= 2) {
                out.final_hash = r.U32();
                out.has_final_hash = true;
            }
            const uint32_t whole = r.U32();
            ok = !r.bad && head && files;
            // whole_crc does not hold the END chunk yet, just as the writer stores its running sum
            // before Chunk adds that chunk to it.
            if (ok && whole != whole_crc)
                return Problem(ReadProblem::Damaged, "damaged: the checksum of the whole recording does not match");
            out.complete = ok;
        } // a chunk of a later version: skipped
        if (!ok) return Problem(ReadProblem::Damaged, "damaged: the chunk" + at + " makes no sense");
        // An unknown chunk is skipped but still summed, as the writer summed it; without this the
        // END check would fail.
        whole_crc = Crc32(whole_crc, tag, 8 + len);
        pos += 12 + len;
        // Bytes after the END record are not looked at.
        if (out.complete) break;
    }
    if (!head || !files) return Problem(ReadProblem::CutInHeader, "cut short before the match begins");
    // Each STEP takes a tick: polls that take more than any match holds, or than the end
    // record says this one took, would keep playback going for ever.
    if (steps > kMaxTicks || (out.complete && steps > out.ticks))
        return Problem(ReadProblem::Damaged, "damaged: its polls take " + std::to_string(steps) + " ticks, more than " +
                                                 (out.complete ? "its end record says (" + std::to_string(out.ticks) + ")"
                                                               : "any match holds"));
    // Comes after the tick check, so a cut recording whose polls take too long is called damaged,
    // not merely short.
    if (!out.complete) return Problem(ReadProblem::EndsEarly, "cut short at byte " + std::to_string(pos));
    return ReadResult();
}

} // namespace

ReadResult ReadRecording(const std::string& bytes, Recording& out, ReadWhat what) {
    MemorySource src(bytes);
    return Read(src, out, what);
}

ReadResult ReadRecordingFile(const char* path, Recording& out, ReadWhat what) {
    // The returns before Read would otherwise leave an earlier recording in `out`.
    out = Recording();
    const FileOpen file = OpenRegularFile(path);
    if (file.problem == FileProblem::NotAFile) return Problem(ReadProblem::NotARecording, "not a football recording: it " + file.why);
    if (file.problem != FileProblem::None) return Problem(ReadProblem::NotARecording, "cannot be read: " + file.why);
    if (file.size > kMaxRecordingBytes) {
        close(file.fd);
        return Problem(ReadProblem::NotARecording, "not a football recording: it holds " + std::to_string(file.size) +
                                                       " bytes, more than any recording (" +
                                                       std::to_string(kMaxRecordingBytes) + ")");
    }
    FileSource src(file.fd, file.size);
    ReadResult result = Read(src, out, what);
    close(file.fd);
    // To Read a failed read looks like a file cut short or no recording at all, so the system's
    // reason replaces that verdict. A Damaged one stands, since it rests on bytes that were read.
    if (src.error && result.problem != ReadProblem::None && result.problem != ReadProblem::Damaged)
        result = Problem(ReadProblem::NotARecording, std::string("cannot be read: ") + std::strerror(src.error));
    return result;
}
