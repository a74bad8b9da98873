// Ending the game from wherever it ends (the end of main, the close button, a hard stop, a
// watched recording's end): the parts above register what they finish and what they know of
// why the match ended, and Exit runs them, closes what the system opened and ends the
// process, knowing nothing of those parts. Registered by Init; called by main and the waits.
#pragma once

// Why the match ended, for the parts that finish: each registered part is asked in the
// order of registration and the first answer counts; "esc" when none answers (Play's way
// out). A part answers nullptr when the end was none of its doing.
void AddEndReason(const char* (*reason)());
// What a part finishes while the window is still there (the recording), in that order.
void AddFinish(void (*finish)(const char* reason));
// What closes once the hard stops are held, so that its own going is no stop (the window).
void AddClose(void (*close)());

// Finishes and closes what was registered, stops the timer and Allegro, and ends the
// process with `status`, or as a signal that came asks.
[[noreturn]] void Exit(int status = 0);
