#pragma once

// The game cannot run without its window or any of its pictures. Start-up
// failures end the program here, with one message on stderr (on Windows also
// in a message box, which the player must close) and exit status 1.
[[noreturn]] void quitAtStartup(const char* what, const char* detail);
