// The pictures of the ball and the players, loaded from the data folder and kept by the
// view; their sizes go to the line-up (core/players.h) as the touch boxes. Called by
// start-up, the GIF export, football-sim, the GIF benchmark and the tests.
#pragma once

struct BITMAP;

struct BallPictures {
    BITMAP* frame[2] = {nullptr, nullptr}; // the two pictures it flickers between, 11 x 11
};

struct PlayerPictures {
    BITMAP* sprite[8] = {}; // facing each direction code, counter-clockwise from east
    int w = 0, h = 0;       // the team picture's size: his touch box
};

bool LoadBall(BallPictures& ball);                 // false when "ball.pcx" cannot be loaded
void UnloadBall(BallPictures& ball);               // gives the two frames back
bool LoadPlayer(PlayerPictures& player, int team); // false when the team's picture cannot be loaded
void UnloadPlayer(PlayerPictures& player);         // gives the eight sprites back
// The ball's and players' pictures, their sizes put into the line-up; the file that
// failed, or nullptr.
const char* LoadSprites();
void UnloadSprites(); // football-sim and the tests free what they load

BITMAP* BallPicture(int frame);          // frame 0 or 1
BITMAP* PlayerSprite(int i, int code);   // player i facing `code`
