// The clips of a match: the spans of its pictures that the exports write, and where its
// sounds fall in them.
#include "app/clip/clip_steps.h"

#include <algorithm>

namespace {

// The ticks picture i stood on the screen within [from, to), and from when.
void AddSpan(std::vector<ClipStep>& steps, const std::vector<TimedPicture>& pictures, long end_tick, long from,
             long to) {
    for (size_t i = 0; i < pictures.size(); i++) {
        const long shown = pictures[i].tick;
        const long gone = i + 1 < pictures.size() ? pictures[i + 1].tick : std::max(end_tick, shown + 1);
        const long start = std::max(shown, from);
        const long ticks = std::min(gone, to) - start;
        if (ticks > 0) steps.push_back({i, ticks, start});
    }
}

} // namespace

std::vector<ClipStep> WholeMatch(const std::vector<TimedPicture>& pictures, long end_tick) {
    std::vector<ClipStep> steps;
    if (!pictures.empty()) AddSpan(steps, pictures, end_tick, pictures.front().tick, std::max(end_tick, pictures.back().tick + 1));
    return steps;
}

std::vector<ClipStep> GoalClips(const std::vector<TimedPicture>& pictures, long end_tick) {
    std::vector<ClipStep> steps;
    long done = 0; // the clips so far reach this tick
    for (size_t i = 1; i < pictures.size(); i++) {
        const FramePicture &p = pictures[i].picture, &before = pictures[i - 1].picture;
        if (p.left_score == before.left_score && p.right_score == before.right_score) continue;
        const long goal = pictures[i].tick;
        const long from = std::max(goal - kBeforeGoal, done), to = goal + kAfterGoal;
        AddSpan(steps, pictures, end_tick, from, to);
        done = to;
    }
    return steps;
}

long ClipTicks(const std::vector<ClipStep>& steps) {
    long ticks = 0;
    for (const ClipStep& s : steps) ticks += s.ticks;
    return ticks;
}

std::vector<ClipSound> SoundsInClip(const std::vector<TimedSound>& sounds, const std::vector<ClipStep>& steps) {
    std::vector<ClipSound> placed;
    long at = 0;
    size_t next = 0; // sounds come in the order they were played, steps in the match's order
    for (const ClipStep& s : steps) {
        while (next < sounds.size() && sounds[next].tick < s.from) next++;
        for (; next < sounds.size() && sounds[next].tick < s.from + s.ticks; next++)
            placed.push_back({sounds[next].obj, sounds[next].volume, at + sounds[next].tick - s.from});
        at += s.ticks;
    }
    return placed;
}
