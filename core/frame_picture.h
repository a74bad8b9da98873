// FramePicture: what one drawn frame shows, as numbers: the view, the ball after its step,
// every player's place and facing, the score and the ringed players. Draw fills one and
// draws it (view/renderer.h); the instant replay keeps the last few hundred and draws
// them again, exactly as they were, without moving the ball or drawing a random number.
#pragma once

struct FramePicture {
    struct Figure {
        int x, y; // field position
        int go;   // facing, direction code 0..7
    };
    int view_x = 0, view_y = 0; // the pitch picture's pixel at the window's top-left
    int ball_x = 0, ball_y = 0; // the ball after the frame's step, truncated toward zero
    int ball_frame = 0;         // which of its two pictures
    int ball_holder = -1;       // its holder, whose facing places it; -1 for a free ball
    Figure players[22] = {};
    int left_score = 0, right_score = 0; // the away team's goals, the home team's
    int highlight = -1;                  // player 1's ringed player, or -1
    int highlight_away = -1;             // player 2's, in a two-player match, or -1
};
