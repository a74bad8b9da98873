// An export's progress, told every few steps, and its cancelling.
#include "app/clip/clip_progress.h"

bool CancelledAt(const ClipProgress& progress, const char* doing, size_t k, size_t n, size_t every,
                 std::string& error) {
    if (!progress || k % every != 0 || progress(doing, static_cast<double>(k) / n)) return false;
    error = kCancelled;
    return true;
}
