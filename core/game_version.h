// The game's version, as the changelog's latest entry gives it at build time: printed by
// --version, written into the recordings, compared in an online match's handshake.
#pragma once

const char* GameVersion(); // "unknown" when the build named none
