#pragma once

// The game cannot run without its window or any of its pictures. Start-up
// failures end the program here, with one message on stderr and exit status 1.
[[noreturn]] void quitAtStartup(const char* what, const char* detail);
