// The presentation's options on the command line, --scale N, --fullscreen and --classic, as
// rows of the usage: the command line (app/command_line/options.cpp) reads them and --help
// lists them; the help card (app/screen/help_card.cpp) shows the same rows.
#pragma once
#include <vector>

#include "core/usage_rows.h"

extern const UsageRow kScaleOption;      // --scale N: the window N times as large
extern const UsageRow kFullscreenOption; // --fullscreen: the whole desktop
extern const UsageRow kClassicOption;    // --classic: the renderer's picture alone

// The three in the order that --help and the help card list them.
const std::vector<UsageRow>& PresentationOptionsRows();
