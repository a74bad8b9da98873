// The sprites: the ball's two frames and a player's figure in a kit, and the two kits.
// Called by main, which writes them as ball.pcx, player0.pcx and player1.pcx.
#pragma once

#include "tools/assets/picture.h"

struct Kit {
    Rgb shirt, trim, hair, sock;
};

extern const Kit HOME_KIT; // red
extern const Kit AWAY_KIT; // blue

Picture MakeBall();        // two 11 x 11 frames side by side on the mask colour
Picture MakePlayer(const Kit& kit); // 28 x 28, facing east
