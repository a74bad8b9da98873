// Every sound goes through the platform, which plays the datafile's sample or records it.
#include "app/sounds.h"

#include "platform.h"

void PlaySound(int obj, int volume) { platform->PlaySample(obj, volume); }
