# Cross-builds for the browser with Debian's emscripten and its prebuilt
# system libraries (the frozen cache: building a private EM_CACHE would take
# 20 minutes).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Every em++ and emar call, at configuring and at building alike, runs with
# Debian's cache, the system's own python3 (the one Debian tests with), and
# NODE_PATH, through which alone node finds Debian's node modules for emcc's
# JavaScript tools.
unset(ENV{EM_CACHE})
set(ENV{EMSDK_PYTHON} /usr/bin/python3)
set(ENV{NODE_PATH} /usr/share/nodejs)
# The launchers of the rules cover the archives too, which
# CMAKE_CXX_LINKER_LAUNCHER does not.
set(environment "env -u EM_CACHE EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE ${environment})
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK ${environment})

# The page is compiled and linked at -O2, without debug information.
set(CMAKE_CXX_FLAGS_INIT -O2)
