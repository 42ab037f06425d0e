#include "ui/startup_failure.h"

#include <cstdio>
#include <cstdlib>

void quitAtStartup(const char* what, const char* detail) {
    std::fprintf(stderr, "zwockel: %s: %s\n", what, detail);
    std::exit(EXIT_FAILURE);
}
