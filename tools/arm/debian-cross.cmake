# What the toolchain files beside this share: Debian's cross compiler for the
# triplet that CMAKE_LIBRARY_ARCHITECTURE names. CMake finds that
# architecture's libraries where Debian installs them beside this machine's
# own (liballegro4.4:arm64 in /usr/lib/aarch64-linux-gnu, say), and the
# packages that pkg-config describes where PKG_CONFIG_LIBDIR says.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-gcc)
set(CMAKE_CXX_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-g++)
# Nothing of the source's or the build's folder goes into the binary's
# debugging sections, and so into its build ID: two builds in two folders, of
# one clone or two, give the same binary. The later map is tried first.
string(APPEND CMAKE_CXX_FLAGS_INIT
       " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
