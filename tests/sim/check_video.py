"""A recording written as a video by the game itself, without a display: `football --replay
FILE --video OUT [--goals]`. Decoded with ffprobe and ffmpeg: H.264 at 640x480 and 200/7
frames a second, one frame for every 35 ms tick of the match (or of its goals' clips), a
frame that is the renderer's picture of its tick (football-sim --pictures), the sound as long
as the pictures and loud where the match played a sample; at most 1 MB a goal. A folder that
is not there and the bad command lines get one line and their status, and leave no file.

    python3 check_video.py --sim PATH --data DIR --game PATH --script FILE --seed N
"""

import array
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import simcheck
from check_gif import AFTER, BEFORE, run_game
from simcheck import require

TICK = 0.035
SAMPLES_PER_TICK = 1680  # 48 kHz


def streams(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_entries",
                          "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames,duration",
                          "-of", "json", path], capture_output=True, text=True, check=True, timeout=120).stdout
    return {s["codec_type"]: s for s in json.loads(out)["streams"]}


def psnr(video, frame, picture, pix_fmt):
    """The PSNR of the video's frame against a BMP, both in `pix_fmt`."""
    graph = "[0:v]select=eq(n\\,%d),format=%s[a];[1:v]format=%s[b];[a][b]psnr" % (frame, pix_fmt, pix_fmt)
    err = subprocess.run(["ffmpeg", "-nostats", "-i", video, "-i", picture, "-lavfi", graph, "-frames:v", "1",
                          "-f", "null", "-"], capture_output=True, text=True, timeout=120).stderr
    found = re.findall(r"average:(\S+)", err)
    require(found, "ffmpeg measured no PSNR: %s" % err[-300:])
    return float(found[-1])


def sound(video):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-map", "0:a", "-f", "s16le", "-ac", "1",
                          "-ar", "48000", "-"], capture_output=True, check=True, timeout=120).stdout
    return array.array("h", raw)


def loudness(wave, tick, ticks):
    w = wave[tick * SAMPLES_PER_TICK:(tick + ticks) * SAMPLES_PER_TICK]
    return math.sqrt(sum(x * x for x in w) / max(1, len(w))) / 32768


def main():
    args = simcheck.arguments(lambda p: (p.add_argument("--game", required=True),
                                         p.add_argument("--script", required=True),
                                         p.add_argument("--seed", required=True)))
    work = tempfile.mkdtemp(prefix="football-video-")
    try:
        rec = os.path.join(work, "match.replay")
        status, _, err = simcheck.run(args.sim, ["--seed", args.seed, "--data", args.data, "--script", args.script,
                                                 "--record", rec, "--trace", os.devnull])
        require(status == 0, "football-sim --record: status %d, %s" % (status, err))
        pictures = os.path.join(work, "pictures")
        os.mkdir(pictures)
        status, out, err = simcheck.run(args.sim, ["--replay", rec, "--data", args.data, "--pictures", pictures])
        require(status == 0, "football-sim --replay: status %d, %s" % (status, err))
        lines = [json.loads(l) for l in out.decode().splitlines()]
        end = lines[-1]["tick"]
        # Picture 1 is drawn before play, at tick 0; picture n + 1 at the end of frame n. A
        # sound is played within the frame whose line follows it.
        shown, sounds, goals, score = [(1, 0)], [], [], (0, 0)
        for i, l in enumerate(lines):
            if l["ev"] == "frame":
                shown.append((l["n"] + 1, l["tick"]))
                if l["out"]:
                    s = (l["state"]["goals_home"], l["state"]["goals_away"])
                    if s != score:
                        goals.append(l["tick"])
                    score = s
            if l["ev"] == "sound":
                sounds.append(next(m["tick"] for m in lines[i:] if m["ev"] == "frame"))
        require(len(goals) >= 2 and sounds, "the script scores %d goals and plays %d sounds" % (len(goals), len(sounds)))

        whole = os.path.join(work, "whole.mp4")
        status, err = run_game(args.game, ["--replay", rec, "--video", whole], args.data, work)
        require(status == 0 and err == "", "--video: status %d, %r" % (status, err))
        s = streams(whole)
        v, a = s["video"], s["audio"]
        require((v["codec_name"], v["width"], v["height"], v["r_frame_rate"]) == ("h264", 640, 480, "200/7"),
                "the video stream: %s" % v)
        frames = int(v["nb_read_frames"])
        require(frames in (end, end + 1), "%d frames for a match of %d ticks" % (frames, end))
        require(abs(float(v["duration"]) - frames * TICK) < 0.001, "the pictures last %s s" % v["duration"])
        require(a["codec_name"] == "aac" and abs(float(a["duration"]) - frames * TICK) < 0.05,
                "the sound: %s, %s s for %.3f s of pictures" % (a["codec_name"], a["duration"], frames * TICK))
        print("whole match: %d frames, %s s, sound %s s, %d bytes"
              % (frames, v["duration"], a["duration"], os.path.getsize(whole)))

        # A frame is the renderer's picture of its tick: in the video's own 4:2:0 colours
        # 35 dB or more; in red, green and blue the halved colour resolution keeps it near
        # 33 dB. A picture of another moment scores far lower.
        for k in (len(shown) // 4, len(shown) // 2, len(shown) - 1):
            number, tick = shown[k]
            bmp = os.path.join(pictures, "%06d.bmp" % number)
            other = os.path.join(pictures, "%06d.bmp" % shown[(k + len(shown) // 3) % len(shown)][0])
            yuv, rgb, wrong = (psnr(whole, tick, bmp, "yuv420p"), psnr(whole, tick, bmp, "rgb24"),
                               psnr(whole, tick, other, "yuv420p"))
            print("tick %d (picture %d): %.1f dB in 4:2:0, %.1f dB in RGB, %.1f dB against another picture"
                  % (tick, number, yuv, rgb, wrong))
            require(yuv >= 35 and rgb >= 30, "the frame of tick %d is not the renderer's picture" % tick)
            require(wrong < yuv - 3, "the frame of tick %d is as close to another picture" % tick)

        wave = sound(whole)
        quiet = [t for t in sounds if loudness(wave, t, 3) < 0.005]
        require(not quiet, "no sound at ticks %s, where the match played one" % quiet)
        require(loudness(wave, 0, sounds[0]) < 0.001 if sounds[0] > 0 else True, "sound before the first sample")

        # The goals: 8 s before each, 2 s after, never twice; at most 1 MB a goal.
        clips = os.path.join(work, "goals.mp4")
        status, err = run_game(args.game, ["--replay", rec, "--video", clips, "--goals"], args.data, work)
        require(status == 0 and err == "", "--video --goals: status %d, %r" % (status, err))
        want, done = 0, 0
        for g in goals:
            start = max(g - BEFORE, done, 0)
            done = min(g + AFTER, end + 1)
            want += done - start
        s = streams(clips)
        size = os.path.getsize(clips)
        print("goals at ticks %s: %s frames, %s s of sound, %d bytes" % (goals, s["video"]["nb_read_frames"],
                                                                       s["audio"]["duration"], size))
        require(int(s["video"]["nb_read_frames"]) == want, "%s frames for %d ticks of goals"
                % (s["video"]["nb_read_frames"], want))
        require(abs(float(s["audio"]["duration"]) - want * TICK) < 0.05, "the goals' sound is not as long")
        require(size <= 1000000 * len(goals), "%d bytes for %d goals" % (size, len(goals)))

        # Failures: one line each, no file left.
        cases = [
            ("a folder that is not there", ["--replay", rec, "--video", "no/such/x.mp4"], 1, "cannot write"),
            ("--video without --replay", ["--video", "x.mp4"], 2, "--replay"),
            ("--gif and --video", ["--replay", rec, "--gif", "x.gif", "--video", "x.mp4"], 2, "one at a time"),
        ]
        for why, argv, want_status, words in cases:
            status, err = run_game(args.game, argv, args.data, work)
            print("%-28s status %d  %s" % (why, status, err.strip()))
            require(status == want_status, "%s: status %d, not %d" % (why, status, want_status))
            require(err.count("\n") == 1 and words in err, "%s: the message is %r" % (why, err))
        left = [f for f in os.listdir(work) if f.endswith((".part", ".gif")) or f == "x.mp4"]
        require(not left, "files left: %s" % left)
    except simcheck.Failure as e:
        print("FAIL:", e)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("video: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
