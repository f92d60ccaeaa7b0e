# The shared part of the toolchain files beside it: Debian's cross compiler
# ORVIK_CROSS_TRIPLET-g++, the target's own libraries from the folder
# ORVIK_SYSROOT (Debian's packages of that architecture unpacked there by
# scripts/sysroot.sh), and built programs run under qemu-user with that folder
# as the target's root, for the tests and for their discovery after the build.
#
#   cmake -S . -B build-aarch64-linux-gnu \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#     -DORVIK_SYSROOT=$PWD/build-aarch64-linux-gnu/sysroot
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ORVIK_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ORVIK_CROSS_TRIPLET}-g++)

# CMake reads this file again for every try_compile project: pass the folder on.
if(NOT ORVIK_SYSROOT AND DEFINED ENV{ORVIK_SYSROOT})
  set(ORVIK_SYSROOT $ENV{ORVIK_SYSROOT})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVIK_SYSROOT)
if(NOT ORVIK_SYSROOT)
  message(FATAL_ERROR "ORVIK_SYSROOT: a folder of ${ORVIK_CROSS_TRIPLET} libraries "
                      "(scripts/sysroot.sh ARCH FOLDER fills one)")
endif()

# Headers, libraries and packages of the target from the folder only; programs
# (javac, pkg-config, the emulator) from the host.
set(CMAKE_FIND_ROOT_PATH ${ORVIK_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The unpacked libraries' own dependencies (ICU's C++ runtime, ICU's data)
# are found in the folder too when linking.
foreach(dir ${ORVIK_SYSROOT}/lib/${ORVIK_CROSS_TRIPLET} ${ORVIK_SYSROOT}/usr/lib/${ORVIK_CROSS_TRIPLET})
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
endforeach()

# The folder is the target's root for qemu (-L): its dynamic loader and C
# library go together. (The cross compiler's loader with the folder's C library
# makes pthread_create spin forever.)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVIK_CROSS_QEMU} -L ${ORVIK_SYSROOT})
