// Writing a recording's bytes: a magic and the format version, then chunks that each carry
// their tag, length and CRC-32, so that a reader skips the chunks it does not know. The
// layout is described in docs/replay-format.md.
#include "replay/format.h"

#include <utility>

#include "replay/crc32.h"
#include "replay/recording_layout.h"

using namespace recording_layout;

namespace {

void U32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Var(Bytes& b, uint64_t v) { // seven bits a byte, low first, the high bit says more
    while (v >= 0x80) {
        b.push_back(static_cast<unsigned char>(v | 0x80));
        v >>= 7;
    }
    b.push_back(static_cast<unsigned char>(v));
}
void Signed(Bytes& b, int64_t v) { Var(b, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
void Str(Bytes& b, const std::string& s) {
    Var(b, s.size());
    b.insert(b.end(), s.begin(), s.end());
}

} // namespace

RecordingWriter::RecordingWriter(ByteSink s, const Recording& h) : sink(std::move(s)) {
    Bytes start(kMagic, kMagic + 8);
    U32(start, kFormatVersion);
    crc = Crc32(crc, start.data(), start.size());
    sink(start.data(), start.size());
    Bytes head;
    Str(head, h.game_version);
    Var(head, h.seed);
    Var(head, h.options.level);
    Var(head, static_cast<uint64_t>(h.options.minutes));
    Var(head, static_cast<uint64_t>(h.options.players));
    Var(head, static_cast<uint64_t>(h.key_count));
    Var(head, static_cast<uint64_t>(h.started));
    Chunk("HEAD", head);
    Bytes data;
    Var(data, h.files.size());
    for (const DataSum& d : h.files) {
        Str(data, d.name);
        Signed(data, d.size);
        U32(data, d.crc);
    }
    Chunk("DATA", data);
}

void RecordingWriter::Chunk(const char tag[4], const Bytes& payload) {
    Bytes c(tag, tag + 4);
    U32(c, static_cast<uint32_t>(payload.size()));
    c.insert(c.end(), payload.begin(), payload.end());
    // The whole's CRC leaves out the chunks' own: a chunk followed by its CRC-32 adds the
    // same to a running CRC-32 whatever it holds, and would hide a chunk changed whole.
    crc = Crc32(crc, c.data(), c.size());
    U32(c, Crc32(0, c.data(), c.size()));
    sink(c.data(), c.size());
}

void RecordingWriter::CloseRun() {
    if (run_op < 0) return;
    pending.push_back(static_cast<unsigned char>(run_op));
    Var(pending, static_cast<uint64_t>(run_n));
    run_op = -1;
    run_n = 0;
}

void RecordingWriter::Op(int op) {
    CloseRun();
    // A long wait whose keys change often is split into chunks that every reader takes.
    if (pending.size() >= kChunkSplit) Flush();
    pending.push_back(static_cast<unsigned char>(op));
}

void RecordingWriter::Step(bool waiting) {
    const int op = OP_STEP | (waiting ? 1 : 0);
    if (run_op != op) CloseRun();
    run_op = op;
    run_n++;
}

void RecordingWriter::Idle(bool waiting, int ticks, uint32_t keys) {
    Op(OP_IDLE | (waiting ? 1 : 0));
    Signed(pending, ticks);
    Var(pending, keys);
}

void RecordingWriter::ReadKey(int ticks, uint32_t keys) {
    Op(OP_READKEY);
    Signed(pending, ticks);
    Var(pending, keys);
}

void RecordingWriter::Hash(long frame, uint32_t hash) {
    Op(OP_HASH);
    Var(pending, static_cast<uint64_t>(frame));
    U32(pending, hash);
    Flush();
}

void RecordingWriter::Goal(long frame, long tick, long drawn) {
    Op(OP_GOAL);
    Var(pending, static_cast<uint64_t>(frame));
    Var(pending, static_cast<uint64_t>(tick));
    Var(pending, static_cast<uint64_t>(drawn));
}

void RecordingWriter::Pause(long ms) {
    Op(OP_PAUSE);
    Var(pending, static_cast<uint64_t>(ms));
}

void RecordingWriter::Flush() {
    CloseRun();
    if (pending.empty()) return;
    Chunk("KEYS", pending);
    pending.clear();
}

void RecordingWriter::Score(int home, int away) {
    Flush();
    Bytes score;
    Var(score, static_cast<uint64_t>(home));
    Var(score, static_cast<uint64_t>(away));
    Chunk("SCOR", score);
}

void RecordingWriter::Finish(long frames, long ticks, const char* reason, uint32_t final_hash) {
    Flush();
    Bytes end;
    Var(end, static_cast<uint64_t>(frames));
    Var(end, static_cast<uint64_t>(ticks));
    Str(end, reason);
    U32(end, final_hash);
    U32(end, crc);
    Chunk("END ", end);
}
