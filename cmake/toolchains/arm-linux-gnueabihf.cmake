# 32-bit ARM with hardware floating point (Android's armeabi-v7a; a 32-bit
# time_t unless asked otherwise) with Debian's g++-arm-linux-gnueabihf; see
# DebianCross.cmake.
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(ORVIK_CROSS_TRIPLET arm-linux-gnueabihf)
set(ORVIK_CROSS_QEMU qemu-arm)
# GCC's notes that parameter passing changed in GCC 7.1 concern mixing objects
# of compilers before and after it, which this build does not.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
