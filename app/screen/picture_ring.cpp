// The ring of the last frames drawn and the instant replay's plan of them: a fixed ring of
// small pictures-as-numbers, about 100 KB, filled in place as the match draws.
#include "app/screen/picture_ring.h"

#include <algorithm>

// One frame more than a replay shows: the set-up picture of a restart that waits, beside the
// whole 10 seconds of the play that led to it.
PictureRing::PictureRing() : ring(kInstantReplayFrames + 1) {}

void PictureRing::Shown(const FramePicture& p) {
    if (new_stretch) stretch++;
    new_stretch = false;
    ShownFrame& f = ring[next];
    f = pending;
    f.picture = p;
    f.stretch = stretch;
    pending.sound_count = 0;
    next = (next + 1) % static_cast<int>(ring.size());
    count = std::min(count + 1, static_cast<int>(ring.size()));
}

void PictureRing::Heard(int obj, int volume) {
    if (pending.sound_count == ShownFrame::kSounds) return;
    pending.sounds[pending.sound_count][0] = obj;
    pending.sounds[pending.sound_count][1] = volume;
    pending.sound_count++;
}

void PictureRing::BallOut() {
    if (count > 0) {
        ShownFrame& last = ring[Index(0)];
        for (int i = 0; i < pending.sound_count && last.sound_count < ShownFrame::kSounds; i++) {
            last.sounds[last.sound_count][0] = pending.sounds[i][0];
            last.sounds[last.sound_count][1] = pending.sounds[i][1];
            last.sound_count++;
        }
        pending.sound_count = 0;
    }
    new_stretch = true;
}

int PictureRing::Index(int k) const {
    const int size = static_cast<int>(ring.size());
    return (next - 1 - k + 2 * size) % size;
}

const ShownFrame& PictureRing::Back(int k) const { return ring[Index(k)]; }

const ShownFrame* PictureRing::Newest() const { return count > 0 ? &Back(0) : nullptr; }

std::vector<InstantReplayStep> PictureRing::Plan() const {
    std::vector<InstantReplayStep> steps;
    if (count == 0) return steps;
    // The newest stretch's frames, newest first: Back(end) .. Back(end + length - 1).
    const auto length_from = [this](int end) {
        int n = 0;
        while (end + n < count && Back(end + n).stretch == Back(end).stretch) n++;
        return n;
    };
    int end = 0;
    int length = length_from(0);
    if (length == 1 && count > 1) { // a restart's set-up picture alone: the play before it
        end = 1;
        length = length_from(1);
    }
    const int normal = std::min(length, kInstantReplayFrames), slow = std::min(length, kSlowFrames);
    for (int k = end + normal - 1; k >= end; k--) steps.push_back({&Back(k), 1});
    for (int k = end + slow - 1; k >= end; k--) steps.push_back({&Back(k), kSlowTicks});
    return steps;
}
