// An MP4 file written frame by frame through FFmpeg's libraries: H.264 (x264, yuv420p) at
// 200/7 frames a second, one frame for each 35 ms tick, and AAC sound, mono at 48 kHz, 1680
// samples to a frame. Used by the video export; knows nothing of Allegro.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

class VideoEncoder {
public:
    static const int kRate = 48000;        // sound samples a second
    static const int kSamplesPerTick = 1680; // 35 ms of them
    VideoEncoder() = default;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;
    ~VideoEncoder(); // an encoder never closed leaves its file unfinished, not leaked

    // Starts `path` for frames of w x h (even); false with a one-line reason in `error`.
    bool Open(const std::string& path, int w, int h, std::string& error);
    // A frame: w x h pixels of red, green and blue bytes, row by row, and the tick's sound
    // (kSamplesPerTick samples from -1 to 1).
    bool Add(const uint8_t* rgb, const float* sound, std::string& error);
    // Flushes the encoders and writes the file's end; false with a reason when it failed.
    bool Close(std::string& error);
    long Frames() const { return frames; }

private:
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error);
    bool SendSound(bool last, std::string& error);
    std::string Reason(const std::string& what, int code) const;
    void Free();
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* video_stream = nullptr;
    AVStream* audio_stream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* samples = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    std::string path; // named in every message
    int w = 0, h = 0;
    long frames = 0, sent_samples = 0;
    std::vector<float> pending; // sound not yet a whole AAC frame
    bool header = false;
};
