# Cross-builds for Debian's arm64: 64-bit ARM, as on a Raspberry Pi 3, 4, 5
# or 400 with a 64-bit system. Test programs run under qemu on the oldest of
# those cores, the Pi 3's.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -cpu cortex-a53)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
