// PlaySound: every sound of the match goes through the platform, which plays the
// datafile's sample or records it. Called through core/sounds.h.
#include "core/sounds.h"

#include "core/platform.h"

void PlaySound(int obj, int volume) { platform->PlaySample(obj, volume); }
