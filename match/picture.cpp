// The picture of a frame, taken as the ball steps: the view follows the ball from where it
// stood before its step, and everything else is shown as it stands after it.
#include "match/picture.h"

void TakePicture(Match& s, int highlight, int highlight_away) {
    // The view keeps the ball 40 right of and below the centre (field point vs picture
    // pixel), and stops at the pitch picture's edges. It is worked out before the ball's step.
    FramePicture& p = s.picture;
    p.view_x = s.mic.GetX() - 320;
    p.view_y = s.mic.GetY() - 240;
    if (p.view_x < 0) p.view_x = 0;
    if (p.view_y < 0) p.view_y = 0;
    if (p.view_x > 720) p.view_x = 720;
    if (p.view_y > 240) p.view_y = 240;

    s.mic.GetNext(s.rng); // the ball's one step per drawn frame
    p.ball_x = s.mic.GetX();
    p.ball_y = s.mic.GetY();
    p.ball_frame = s.mic.Frame();
    p.ball_holder = s.mic.GetPlayer();
    for (int i = 0; i < 22; i++) p.players[i] = {s.hraci[i].GetX(), s.hraci[i].GetY(), s.hraci[i].GetGO()};
    p.left_score = s.goals_away;
    p.right_score = s.goals_home;
    p.highlight = highlight;
    p.highlight_away = highlight_away;
    Tell(s, Happening::PICTURE);
}
