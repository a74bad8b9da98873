// The player's folders: the folder of a path, making a folder and those above it, and a
// folder under one of the XDG base folders. Called by the recordings' files and the menu's
// writes of settings, keys and kept recordings.
#pragma once

#include <string>

std::string FolderOf(const std::string& path); // "." for a bare name
// Makes the folder and those above it (mode 0700); false, with errno, when it cannot or when
// what stands there is no folder (ENOTDIR).
bool MakeFolders(const std::string& folder);
// $VAR/football/SUB when VAR holds an absolute path, else $HOME/HOME_PART/football/SUB
// ("~/.local/state"); false, saying why in `error`, when neither is set.
bool XdgFolder(const char* var, const char* home_part, const char* sub, std::string& folder, std::string& error);
