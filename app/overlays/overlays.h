// What the game draws for the player over the renderer's finished picture: prompts at the
// restarts, banners, the help card. The match and the renderer never see them: Present
// (app/window/present.cpp) composes the overlays that are showing on a copy of the frame, and
// nothing is drawn or copied while none is showing. --classic turns them all off.
//
// To add a kind of overlay:
//   1. name it in Overlay below; the order is the drawing order, later kinds on top;
//   2. give it its row in `looks` (app/overlays/overlays.cpp): the Place where it sits;
//   3. ShowOverlay(kind, lines) when it should appear and HideOverlay(kind) when it should
//      go, from where the presentation learns of it (app/screen/prompts.cpp, from the platform's
//      observers of the match). While the match waits nothing draws, so call Present()
//      (app/window/present.h) when either says the picture changed; during play the next frame
//      shows it. A Place of a new shape is a new case of DrawOverlay.
#pragma once
#include "app/overlays/overlay_text.h"

struct BITMAP;

enum class Overlay {
    Replay,   // "REPLAY": a recording is being watched (--replay)
    Clock,    // the time left of a timed match
    ScoreMarks, // a mark of each team's colour beside its number on the score panel
    Sidelined,     // over player 1's man while the lost challenge sidelines him
    SidelinedAway, // over player 2's man, likewise
    Goal,     // the score in words, on the restart picture after a goal
    Prompt,   // what the match waits for: a restart's key, any key after a won tackle
    FullTime, // the end of a timed match and its score in words
    Instant,  // "REPLAY" over an instant replay (R); the goal and the prompt, of the match's moment, wait under it
    Menu,     // the title menu and its screens (app/menu/), over the welcome match
    Online,   // an online match's connection, round trip and input delay, in a corner
    Network,  // the match stands for the network: "waiting for the other player"
    Pause,   // the paused match, dimmed
    Help,    // the keys, the options and the score panel explained
    Count,   // how many there are
};

enum class Place {
    TopBand,    // a band across the picture's upper part, lines centred
    BottomBand, // a band across its lower part, lines centred
    Centre,     // the picture dimmed, a band across its middle
    Card,       // the picture dimmed, a card of lines aligned left in its middle
    MarkLeft,   // a small box in the top-left corner
    MarkRight,  // a small box under the score panel, top right
    ScorePanel, // the first line beside the panel's left number, the second beside its right one
    OverPlayer, // above the head of the player it is shown for, where the last frame drew him
};

// Each returns true when the picture changed (with overlays on).
// Shows it, or changes its lines; `player`: the one an OverPlayer kind stands over.
bool ShowOverlay(Overlay kind, const Lines& lines, int player = -1);
bool HideOverlay(Overlay kind);
bool OverlayShown(Overlay kind);

void EnableOverlays(bool on); // off for --classic: nothing is ever shown
bool OverlaysOn();
bool OverlaysShowing(); // any kind shown

// The frame itself when no overlay shows; else a copy of it with the overlays drawn on,
// valid until the next call. The frame is never written.
BITMAP* ComposeOverlays(BITMAP* frame);
// The overlays drawn straight onto a 640x480 picture (the tests look at one kind alone).
void DrawOverlays(BITMAP* picture);
