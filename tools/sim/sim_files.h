// football-sim's files, each opened before the match so that one that cannot be used is a
// bad command line (status 2), and the data folder loaded as the game loads it. Used by
// football-sim's players (tools/sim/football_sim.cpp) and viewers (sim_viewer.cpp).
#pragma once
#include <cstdio>
#include <string>

#include "figures/match_figures.h"

struct BITMAP;

// --stats FILE; - is standard output. Null without --stats.
std::FILE* OpenStats(const std::string& path);
// The match's figures as one JSON line; then the file is closed (standard output stays open).
void WriteStats(std::FILE* f, const MatchFigures& figures);
std::FILE* OpenTrace(const std::string& path); // standard output when `path` is empty
void CloseTrace(std::FILE* f);
std::FILE* OpenRecording(const std::string& path); // null when `path` is empty
// Allegro without a display, and the data folder as the game's start-up loads it: the
// folder given, or ("") the one the game itself would find.
void LoadData(const std::string& data);
void FreeData(BITMAP* screen_bitmap);
// "football-sim: LINE" on standard error, at once (the online sides' news).
void Say(const std::string& line);
