// The data files whose contents change play (the formation, the four corner files, the
// pictures, whose sizes are the players' and the ball's touch boxes) and their CRC-32s, as
// a recording keeps them and playback compares them. Called by the recorder and playback,
// in the data folder.
#pragma once
#include <vector>

#include "replay/format.h"

std::vector<DataSum> SumDataFiles(); // of the working folder

// The first of the recorded files that differs from `now` (missing counts), or nullptr.
const DataSum* FirstDifferentFile(const std::vector<DataSum>& recorded, const std::vector<DataSum>& now);
