// Where the menu's videos go: the desktop's pictures folder as `xdg-user-dir PICTURES` names
// it, run without a shell and its answer taken only when it is an absolute path to a folder
// that can be written; else $HOME. Called by the Replays screen's G.
#pragma once
#include <string>

// `answer` (xdg-user-dir's output) as a folder to write in, or "" when it is not one: one
// line, an absolute path, an existing folder that can be written.
std::string CheckedFolder(const std::string& answer);

// The pictures folder, else $HOME, else "" (nowhere to write).
std::string PicturesFolder();
