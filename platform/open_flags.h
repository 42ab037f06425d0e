#pragma once

#include <fcntl.h>

// The flags of open that not every system has, 0 where it has none: Windows
// tells text files from binary ones, and has no pipes in its folders that an
// open could wait on.
#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
