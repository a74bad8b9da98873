// Where the game's files (trovak.dat, the pictures, players.txt, the corner files) are
// read from: the game's Init, and football-sim's --replay without --data, move into that
// folder before they load anything; tests call the choice.
#pragma once
#include <string>

// The places the datafile may be in. The working folder comes first, so a game started
// in a folder of its own files (the build's data folder, say) plays those.
struct DataPlaces {
    const char* override_dir; // the FOOTBALL_DATA environment variable, nullptr when unset
    std::string working;      // the working folder
    std::string executable;   // the game's own path, as /proc/self/exe names it
    std::string compiled;     // the installed data folder, fixed when the game was built
};

// The folder that holds trovak.dat: the override alone when it is set and not empty;
// else the first of the working folder, the installed data folder beside the executable
// (../share/games/football from games/), the build's data folder beside it (data/, where
// the build puts it: build/football plays build/data from anywhere) when there is such a
// folder, and the compiled-in folder. "" when none holds it.
std::string ChooseDataDir(const DataPlaces& places);

// The folders that ChooseDataDir looks in, in its order, as a player reads them: ".." taken
// out of each path, each folder once, joined by ", ".
std::string DataFoldersTried(const DataPlaces& places);

// The one line that says no folder holds the datafile: the folders tried, and the
// variable that names another ("cannot find trovak.dat (looked in ., /usr/share/games/football;
// FOOTBALL_DATA=DIR reads the game's files from DIR)").
std::string NoDatafileMessage(const std::string& tried);

// Makes the chosen folder the working folder; false when no folder holds the datafile,
// and then `tried` names the folders looked in (DataFoldersTried).
bool EnterDataDir(std::string& tried);
