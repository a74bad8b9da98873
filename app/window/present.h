// The presentation: where the match's 640x480 frame goes on the screen (a plain window,
// one N times as large, or the whole desktop with the frame centred), and the switch
// between window and fullscreen. main chooses, Init opens, the Allegro platform presents.
#pragma once

struct BITMAP;

// The window's size, the frame's scale and the frame's top-left corner in the window.
struct Placement {
    int window_w, window_h, scale, x, y;
};
Placement WindowPlacement(int scale);
// The scale asked for, or the largest whole scale whose window fits the desktop when that
// one does not; 1 at the least.
int FittingScale(int scale, int desktop_w, int desktop_h);
// The largest whole scale whose frame fits the desktop, centred, black around it.
Placement FullscreenPlacement(int desktop_w, int desktop_h);

void ChooseWindow(int scale, bool fullscreen); // before Init: --scale and --fullscreen
bool OpenWindow();                         // the chosen window; false when it cannot be opened
bool SwitchFullscreen();                   // window <-> fullscreen; false when neither opens
void CloseWindow();                        // at the end: the window goes, the frame keeps its picture

BITMAP* FrameBitmap(); // the 640x480 picture that Draw composes the frame in; the same
                       // bitmap for the whole game, its picture kept across switches
void Present();        // puts that picture on the screen at its scale and place
