// How far an export is, told as it goes, and its cancelling: the progress that the title
// menu draws a window by, given to the recording's clip and to the sink that writes it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Told how far the work is (0 to 1) and what is being done; false cancels it. Called
// between pictures, often enough to draw a window by.
using ClipProgress = std::function<bool(const char* doing, double done)>;
// The reason given when the progress cancelled the work.
const char* const kCancelled = "cancelled";

// Tells `progress` (when there is one) that step k of n is done, every `every` steps;
// true with kCancelled in `error` when it says to stop.
bool CancelledAt(const ClipProgress& progress, const char* doing, size_t k, size_t n, size_t every,
                 std::string& error);
