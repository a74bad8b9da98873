// The pictures of the ball and the players, loaded from the data folder into `mic` and
// `hraci` with their sizes, which make the touch boxes. Called by start-up, the GIF
// export, football-sim, the GIF benchmark and the tests.
#pragma once

class HBall;
class HPlayer;

bool LoadBall(HBall& ball);                // false when "ball.pcx" cannot be loaded
void UnloadBall(HBall& ball);              // gives the two frames back
bool LoadPlayer(HPlayer& player, int team); // false when the team's picture cannot be loaded
void UnloadPlayer(HPlayer& player);        // gives the eight sprites back

const char* LoadSprites(); // the ball's and players' pictures; the file that failed, or nullptr
void UnloadSprites();      // football-sim and the tests free what they load
