# 64-bit ARM (Android's arm64-v8a) with Debian's g++-aarch64-linux-gnu; see
# DebianCross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ORVIK_CROSS_TRIPLET aarch64-linux-gnu)
set(ORVIK_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
