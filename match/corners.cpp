// pozice_hracu: places every player and the ball from a corner file. Values are applied
// one by one as read; whatever follows a failed read keeps the position it had. Called by the corners.
#include "match/corners.h"

#include "core/int_reader.h"
#include "core/players.h"

void pozice_hracu(Match& s, const char* name) {
    IntReader in(name);
    int v;
    for (int i = 0; i < 22; i++) {
        if (in.ReadPosition(v)) s.hraci[i].SetX(v);
        if (in.ReadPosition(v)) s.hraci[i].SetY(v);
    }
    if (in.ReadPosition(v)) s.mic.SetX(v);
    if (in.ReadPosition(v)) s.mic.SetY(v);
}
