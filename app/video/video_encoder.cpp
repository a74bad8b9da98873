// The MP4 file: the muxer, x264 and the AAC encoder opened, each frame converted to yuv420p
// and encoded, the sound cut into the AAC encoder's frames, and both flushed at the end.
// Called by the video export.
#include "app/video/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace {
// 35 ms frames, counted exactly: 7/200 of a second.
const AVRational kFrame = {7, 200};
// x264's constant quality: 23 keeps a frame about 40 dB from the renderer's picture, and a
// goal's 10 s near 400 KB (docs/development.md has the measurement).
const char* const kQuality = "23";
} // namespace

VideoEncoder::~VideoEncoder() { Free(); }

// Runs after a half-finished Open as well as after Close, so any of these may be null; FFmpeg's
// free calls accept that. Each pointer is null afterwards, which makes the destructor's second
// call after Close harmless. The streams belong to the format context and go with it.
void VideoEncoder::Free() {
    // The file handle hangs off the format context, which does not close it when freed, so it has
    // to go first.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    format = nullptr;
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    av_frame_free(&picture);
    av_frame_free(&samples);
    av_packet_free(&packet);
    sws_freeContext(scale);
    scale = nullptr;
}

// Takes a negative FFmpeg error code and builds text such as "cannot write clip.mp4: No such file
// or directory".
std::string VideoEncoder::Reason(const std::string& what, int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return what + " " + path + ": " + text;
}

bool VideoEncoder::Open(const std::string& file, int width, int height, std::string& error) {
    path = file, w = width, h = height;
    av_log_set_level(AV_LOG_ERROR); // x264's and the muxer's chatter is not the game's to say
    int code = avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str());
    // The comma operator sets the error and yields false in one statement. What was allocated up
    // to a failure stays in the members until Free releases it.
    if (code < 0 || !format) return error = Reason("cannot write", code), false;
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!h264 || !aac) return error = "cannot write " + path + ": no H.264 or AAC encoder in FFmpeg", false;

    video = avcodec_alloc_context3(h264);
    audio = avcodec_alloc_context3(aac);
    picture = av_frame_alloc();
    samples = av_frame_alloc();
    packet = av_packet_alloc();
    if (!video || !audio || !picture || !samples || !packet) return error = "no memory for the video", false;
    video->width = w, video->height = h;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->time_base = kFrame;
    video->framerate = av_inv_q(kFrame);
    video->gop_size = 286; // a key frame every 10 s at least
    video->color_range = AVCOL_RANGE_MPEG;
    video->colorspace = AVCOL_SPC_BT470BG; // what swscale converts to
    av_opt_set(video->priv_data, "preset", "veryfast", 0);
    av_opt_set(video->priv_data, "crf", kQuality, 0);
    // MP4 keeps the codec headers once for the whole file rather than in the packets. The encoder
    // has to know this before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = kRate;
    av_channel_layout_default(&audio->ch_layout, 1);
    audio->bit_rate = 64000;
    audio->time_base = {1, kRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = avcodec_open2(video, h264, nullptr)) < 0) return error = Reason("cannot encode", code), false;
    if ((code = avcodec_open2(audio, aac, nullptr)) < 0) return error = Reason("cannot encode", code), false;

    video_stream = avformat_new_stream(format, nullptr);
    audio_stream = avformat_new_stream(format, nullptr);
    if (!video_stream || !audio_stream) return error = "no memory for the video", false;
    // Copied only after avcodec_open2, because opening is what fills in the codec headers that the
    // muxer needs.
    avcodec_parameters_from_context(video_stream->codecpar, video);
    avcodec_parameters_from_context(audio_stream->codecpar, audio);
    video_stream->time_base = kFrame;
    video_stream->avg_frame_rate = av_inv_q(kFrame);
    audio_stream->time_base = audio->time_base;

    picture->format = video->pix_fmt, picture->width = w, picture->height = h;
    // The AAC encoder sets frame_size when it opens, so the sample frame cannot be sized earlier.
    samples->format = audio->sample_fmt, samples->nb_samples = audio->frame_size, samples->sample_rate = kRate;
    av_channel_layout_copy(&samples->ch_layout, &audio->ch_layout);
    // The buffers are allocated from the format and dimensions set just above, so those must come
    // first.
    if (av_frame_get_buffer(picture, 0) < 0 || av_frame_get_buffer(samples, 0) < 0)
        return error = "no memory for the video", false;
    scale = sws_getContext(w, h, AV_PIX_FMT_RGB24, w, h, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!scale) return error = "cannot convert the pictures for " + path, false;

    // Opening for writing empties an existing file, so it waits until the encoders and the
    // converter are ready: a failure before this leaves an older file as it was.
    if ((code = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return error = Reason("cannot write", code), false;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0); // the index first: a browser plays it as it loads
    code = avformat_write_header(format, &options);
    // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
    // whether or not the call succeeded.
    av_dict_free(&options);
    if (code < 0) return error = Reason("cannot write", code), false;
    // Close relies on this flag, since a trailer may only be written after a successful header.
    header = true;
    return true;
}

// Hands a frame (nullptr: the end) to an encoder and writes what comes out of it.
bool VideoEncoder::Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) return error = Reason("cannot encode", code), false;
    // One frame in may give no packet or several, as the encoder can hold frames back. Draining it
    // each time leaves it ready to accept the next frame.
    while ((code = avcodec_receive_packet(codec, packet)) >= 0) {
        // The muxer may replace the stream's time base when it writes the header, so timestamps
        // are converted from the encoder's units to whatever the stream now uses.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if ((code = av_interleaved_write_frame(format, packet)) < 0) return error = Reason("cannot write", code), false;
    }
    // EAGAIN means the encoder wants more input, and EOF that a flush is complete; both are the
    // normal ends of the loop.
    if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) return error = Reason("cannot encode", code), false;
    return true;
}

// The pending sound in the AAC encoder's frames; with `last`, the rest too, padded with silence.
bool VideoEncoder::SendSound(bool last, std::string& error) {
    const size_t n = static_cast<size_t>(audio->frame_size);
    size_t at = 0;
    // With a frame size of 1024 and 2500 samples pending, two frames go out and 452 samples wait
    // for the next call; with `last`, a third frame carries those 452 and 572 zeros.
    while (pending.size() - at >= n || (last && at < pending.size())) {
        // The encoder may still hold a reference to the buffer sent before; this gives the frame a
        // fresh one in that case instead of overwriting it.
        if (av_frame_make_writable(samples) < 0) return error = "no memory for the video", false;
        auto* out = reinterpret_cast<float*>(samples->data[0]);
        const size_t have = std::min(n, pending.size() - at);
        std::memcpy(out, &pending[at], have * sizeof(float));
        std::fill(out + have, out + n, 0.0f);
        // Timestamps count samples, matching the encoder's time base of 1/kRate, so they advance
        // by a whole frame even when part of it is padding.
        samples->pts = sent_samples;
        sent_samples += static_cast<long>(n);
        at += have;
        if (!Send(audio, audio_stream, samples, error)) return false;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(at));
    return true;
}

// Takes one tick: a picture of h rows of 3 * w bytes, packed without padding, and kSamplesPerTick
// sound samples. Picture and sound advance together, which keeps the two streams in step.
bool VideoEncoder::Add(const uint8_t* rgb, const float* sound, std::string& error) {
    if (av_frame_make_writable(picture) < 0) return error = "no memory for the video", false;
    const uint8_t* rows[1] = {rgb};
    const int stride[1] = {3 * w};
    sws_scale(scale, rows, stride, 0, h, picture->data, picture->linesize);
    // The timestamp is a frame number in units of 7/200 s, so number 200 is shown at 7 s.
    picture->pts = frames++;
    if (!Send(video, video_stream, picture, error)) return false;
    pending.insert(pending.end(), sound, sound + kSamplesPerTick);
    return SendSound(false, error);
}

bool VideoEncoder::Close(std::string& error) {
    if (!header) return error = "cannot write " + path + ": not started", false;
    // The leftover sound goes in before the null frames, because an encoder accepts no more input
    // once it is flushed. The chain stops at the first failure, so its error text is the one kept.
    bool ok = SendSound(true, error) && Send(video, video_stream, nullptr, error) && Send(audio, audio_stream, nullptr, error);
    int code = 0;
    if (ok && (code = av_write_trailer(format)) < 0) ok = (error = Reason("cannot write", code), false);
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed video. It
    // also nulls the handle, and Free then skips it.
    if (ok && (code = avio_closep(&format->pb)) < 0) ok = (error = Reason("cannot write", code), false);
    Free();
    return ok;
}
