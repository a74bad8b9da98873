// pozice_hracu: places every player and the ball from a corner file. Values are applied
// one by one as read; whatever follows a failed read keeps the position it had. Called by the corners.
#include "match/corners.h"

#include "core/int_reader.h"
#include "core/players.h"

void pozice_hracu(const char* name) {
    IntReader in(name);
    int v;
    for (int i = 0; i < 22; i++) {
        if (in.ReadPosition(v)) hraci[i].SetX(v);
        if (in.ReadPosition(v)) hraci[i].SetY(v);
    }
    if (in.ReadPosition(v)) mic.SetX(v);
    if (in.ReadPosition(v)) mic.SetY(v);
}
