# Cross-builds for Debian's armhf: 32-bit ARMv7 with hardware floating
# point, as on a Raspberry Pi 2 or later with a 32-bit system (not a Pi 1 or
# Zero, whose ARMv6 cannot run it). Test programs run under qemu on the Pi
# 2's core. Files are read with 64-bit offsets, as on a 64-bit system.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CXX_FLAGS_INIT -D_FILE_OFFSET_BITS=64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu cortex-a7)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
