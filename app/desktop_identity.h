// How the desktop knows the game's window: its class and its icon.
// Called by Init, before allegro_init.
#pragma once

// The window class "football"/"Football" and the icon drawn by the asset generator;
// Allegro reads both when it opens the window.
void SetDesktopIdentity();
