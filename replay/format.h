// The recording of a match, as bytes (docs/replay-format.md): what the match read from the
// machine at each poll, the seed, the options, the data files' checksums, state hashes and
// an end record. Written by the recording platform, read by playback (the game's --replay,
// football-sim's --replay). Plain C++: no Allegro.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/match_options.h"

const uint32_t kFormatVersion = 1; // the newest format this game writes and reads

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
    long n = 0;
    long frame = 0;
    uint32_t hash = 0;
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
    // The final score, from the SCOR chunk before the end (recordings made before it have none).
    bool has_score = false;
    int goals_home = 0, goals_away = 0;
    uint32_t format_version = 0; // as read from the file
};

// Where the bytes go: a file, two files, or memory.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Append(const void* data, size_t n) = 0;
};

// Writes a recording chunk by chunk: the header at once, the polls in a chunk each time a
// state hash closes 100 frames, the end record at Finish.
class RecordingWriter {
public:
    RecordingWriter(ByteSink& sink, const Recording& header); // writes magic, HEAD and DATA
    void Step(bool waiting);
    void Idle(bool waiting, int ticks, uint32_t keys);
    void ReadKey(int ticks, uint32_t keys);
    void Hash(long frame, uint32_t hash); // also hands the chunk so far to the sink
    void Goal(long frame, long tick, long drawn);
    void Pause(long ms);
    void Score(int home, int away); // the final score, just before Finish
    void Finish(long frames, long ticks, const char* reason); // the last chunks
private:
    void CloseRun();
    void Op(int op);
    void Chunk(const char tag[4], const std::vector<unsigned char>& payload);
    void Flush();
    ByteSink& sink;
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

// Reads `bytes` into `out`. A file cut short reads up to its last whole chunk (EndsEarly).
ReadResult ReadRecording(const std::string& bytes, Recording& out);
// The same from a file; NotARecording with a message when it cannot be read.
ReadResult ReadRecordingFile(const char* path, Recording& out);

const char* GameVersion(); // the version this game writes into its recordings
