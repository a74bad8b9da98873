// CRC-32 (the one of zip and PNG, polynomial 0xEDB88320): the checksums of a recording's
// chunks, of the data files it was made with, and of the match state. Used by replay/.
#pragma once
#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to begin) over `n` bytes.
uint32_t Crc32(uint32_t crc, const void* data, size_t n);
