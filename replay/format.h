// The recording of a match, as bytes (docs/replay-format.md): what the match read from the
// machine at each poll, the seed, the options, the data files' checksums, state hashes and
// an end record. Written by the recording platform, read by playback (the game's --replay,
// football-sim's --replay). Plain C++: no Allegro.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_version.h"
#include "core/match_options.h"

const uint32_t kFormatVersion = 2; // the newest format this game writes and reads (2: END's state hash)

// What a reader takes at most. A recording grows by about 2 KB a minute of play (123 KB for
// 100,000 ticks, 58 minutes, of football-sim's chasing bot), so the whole limit holds days
// of play; the writer closes a chunk of keys once it holds kChunkSplit bytes.
const long long kMaxRecordingBytes = 8LL << 20;
const uint32_t kMaxChunkBytes = 4u << 20;
const size_t kChunkSplit = 64 << 10;
const size_t kMaxStringBytes = 255; // a version, a data file's name, how a match ended
// The most ticks a match can hold: its clock and the ticks of its goal marks are 32-bit
// (2^31 - 1 ticks of 35 ms, 2.4 years). Polls that take more are a damaged recording.
const long kMaxTicks = 2147483647;

// One record of what happened at the seam, in the order it happened.
struct Entry {
    enum Kind : uint8_t {
        STEP,    // `n` polls in a row, each finding one tick more and the keys as they were
        IDLE,    // one poll found the clock at `ticks` and the keys `keys`
        READKEY, // the wait for a key press ended with the clock at `ticks` and the keys `keys`
        HASH,    // the match state's hash `hash` at the end of frame `frame`
        GOAL,    // frame `frame` (tick `ticks`, after `n` pictures) counted a goal: a mark
        PAUSE,   // the game stood paused for `n` milliseconds during the last poll: a note
    };
    Kind kind;
    bool waiting = false; // STEP, IDLE: the poll of a restart's wait, not of the frame loop
    int ticks = 0;
    uint32_t keys = 0; // bit k: GameKey k held
    uint32_t hash = 0; // (before the longs: 32 bytes an entry, not 40)
    long n = 0;
    long frame = 0;
};

struct DataSum {
    std::string name;
    long size = -1; // -1: missing
    uint32_t crc = 0;
};

// A recording as read back.
struct Recording {
    std::string game_version;
    uint32_t seed = 0;
    MatchOptions options;
    int key_count = 0;   // the width of the key masks: GameKeys known to the recording game
    long long started = 0; // seconds since 1970
    std::vector<DataSum> files;
    std::vector<Entry> entries;
    // The end record, when the recording is whole.
    bool complete = false;
    long frames = 0, ticks = 0;
    std::string end_reason;
    bool has_final_hash = false; // format 2 on: the state when the match ended, so that
    uint32_t final_hash = 0;     // the frames after the last hash are checked too
    // The final score, from the SCOR chunk before the end (recordings made before it have none).
    bool has_score = false;
    int goals_home = 0, goals_away = 0;
    uint32_t format_version = 0; // as read from the file
};

// Where the bytes go, as they are made: a file, two files, or memory. Made by the writer's
// owner, which alone knows the files.
using ByteSink = std::function<void(const void* data, size_t n)>;

// Writes a recording chunk by chunk: the header at once, the polls in a chunk each time a
// state hash closes 100 frames, the end record at Finish.
class RecordingWriter {
public:
    RecordingWriter(ByteSink sink, const Recording& header); // writes magic, HEAD and DATA
    void Step(bool waiting);
    void Idle(bool waiting, int ticks, uint32_t keys);
    void ReadKey(int ticks, uint32_t keys);
    void Hash(long frame, uint32_t hash); // also hands the chunk so far to the sink
    void Goal(long frame, long tick, long drawn);
    void Pause(long ms);
    void Score(int home, int away); // the final score, just before Finish
    // The last chunks: the end record with the state hash of the match as it ended.
    void Finish(long frames, long ticks, const char* reason, uint32_t final_hash);
private:
    void CloseRun();
    void Op(int op);
    void Chunk(const char tag[4], const std::vector<unsigned char>& payload);
    void Flush();
    ByteSink sink;
    std::vector<unsigned char> pending; // the entries of the chunk to come
    int run_op = -1;                    // the open run of STEPs, its op and length
    long run_n = 0;
    uint32_t crc = 0; // of every byte written so far
};

// Why a recording cannot be played, or can be played only in part.
enum class ReadProblem {
    None,
    NotARecording,
    NewerFormat,
    Damaged,      // a chunk's checksum, or the whole file's, does not match
    CutInHeader,  // ends before the match could begin
    EndsEarly,    // no end record: playable up to where it stops
};

struct ReadResult {
    ReadProblem problem = ReadProblem::None;
    std::string message; // one line, without the file's name
};

// What to read of a recording: all of it to play it, or only what a list of recordings
// shows (the header, the data files, the goal marks and the end record) without the polls.
// Both check every checksum.
enum class ReadWhat { All, HeaderAndEnd };

// Reads `bytes` into `out`. A file cut short reads up to its last whole chunk (EndsEarly).
ReadResult ReadRecording(const std::string& bytes, Recording& out, ReadWhat what = ReadWhat::All);
// The same from a file, read chunk by chunk and never past the limits above: a file that is
// no regular file, cannot be opened or is larger than kMaxRecordingBytes is refused before a
// byte is read (NotARecording, the message saying why), one without the magic after 12 bytes.
ReadResult ReadRecordingFile(const char* path, Recording& out, ReadWhat what = ReadWhat::All);

