// The sound datafile walked before Allegro reads it: Allegro's loader trusts every size in
// the file, so a file cut short crashes it. Called by the game's start-up.
#pragma once
#include <vector>

// True when the bytes are a whole Allegro datafile: "slh." or packed "slh!", then "ALL."
// and the objects, each property, object and nested datafile inside the data that holds
// it, and each sample, picture and palette as long as its own header says.
bool DatafileLooksSound(const std::vector<unsigned char>& file);

// The same for a file: false also when it is missing or not a regular file.
bool DatafileLooksSound(const char* path);
