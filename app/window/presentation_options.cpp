// The presentation's options as the usage words them, for --help and the help card.
#include "app/window/presentation_options.h"

const UsageRow kScaleOption = {"--scale N", "a window of 640N x 480N, each pixel an N x N block (N: 1 to 4;\n"
                                            "lowered to the largest that fits the desktop)"};
const UsageRow kFullscreenOption = {"--fullscreen", "fill the desktop, the picture at the largest whole scale,\ncentred"};
const UsageRow kClassicOption = {"--classic", "the match's picture alone: no prompts, banners or help card"};

const std::vector<UsageRow>& PresentationOptionsRows() {
    static const std::vector<UsageRow> rows = {kScaleOption, kFullscreenOption, kClassicOption};
    return rows;
}
