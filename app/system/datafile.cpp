// The datafile of samples: its loading behind the check, and its playback. Called by Init,
// the Allegro platform and the instant replay.
#include "app/system/datafile.h"

#include <allegro.h>

#include "core/datafile_check.h"

DATAFILE* dat = nullptr;

bool LoadDatafile() {
    dat = DatafileLooksSound("trovak.dat") ? load_datafile("trovak.dat") : nullptr;
    return dat != nullptr;
}

void PlayDatafileSample(int obj, int volume) {
    if (!dat || obj < 0) return;
    for (int i = 0; i <= obj; i++)
        if (dat[i].type == DAT_END) return;
    if (dat[obj].type != DAT_SAMPLE) return;
    play_sample(static_cast<SAMPLE*>(dat[obj].dat), volume, 128, 1000, 0);
}
