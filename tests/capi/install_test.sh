#!/bin/sh
# Installs the build into a fresh prefix, moves it (the package files must find
# the installation relative to themselves), and builds the C consumer against
# it twice: with CMake's find_package(orvik) and with pkg-config. Each program
# must run and answer.
# Usage: tests/capi/install_test.sh BUILD_DIR SOURCE_DIR LIBDIR VERSION C_COMPILER
set -eu
build=$1 source=$2 libdir=$3 version=$4 cc=$5
major=${version%%.*}
work=$(mktemp -d "${TMPDIR:-/tmp}/orvik-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staged" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
mv "$work/staged" "$work/prefix"
prefix=$work/prefix

for file in "$libdir/liborvik.so" "$libdir/liborvik.so.$major" "$libdir/liborvik.so.$version" \
            include/orvik.h bin/orvik share/java/orvik.jar \
            "$libdir/cmake/orvik/orvikConfig.cmake" "$libdir/cmake/orvik/orvikConfigVersion.cmake" \
            "$libdir/pkgconfig/orvik.pc"; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
# The man page and the license files.
for file in share/man/man1/orvik.1 share/doc/orvik/LICENSE share/doc/orvik/NOTICE; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
soname=$(readelf -d "$prefix/$libdir/liborvik.so.$version" | sed -n 's/.*SONAME.*\[\(.*\)\].*/\1/p')
[ "$soname" = "liborvik.so.$major" ] || fail "soname is '$soname', not liborvik.so.$major"

# CMake: find_package(orvik) gives orvik::orvik.
cmake -S "$source/tests/capi/consumer" -B "$work/with-cmake" -DCMAKE_C_COMPILER="$cc" \
      -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; fail "the CMake consumer does not configure"; }
cmake --build "$work/with-cmake" >>"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; fail "the CMake consumer does not build"; }
"$work/with-cmake/consumer" || fail "the CMake consumer failed"

# pkg-config: orvik.pc.
flags=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs orvik) ||
  fail "pkg-config does not know orvik"
# shellcheck disable=SC2086 # the flags are words
"$cc" -std=c99 -Wall -Werror -o "$work/with-pkg-config" "$source/tests/capi/consumer/consumer.c" \
      $flags || fail "the pkg-config consumer does not build (flags: $flags)"
LD_LIBRARY_PATH="$prefix/$libdir" "$work/with-pkg-config" || fail "the pkg-config consumer failed"
# As the README shows it: outside the loader's default path, an rpath finds
# liborvik.so.0 without LD_LIBRARY_PATH.
# shellcheck disable=SC2086 # the flags are words
"$cc" -std=c99 -Wall -Werror -o "$work/with-rpath" "$source/tests/capi/consumer/consumer.c" \
      $flags -Wl,-rpath,"$prefix/$libdir" || fail "the consumer with an rpath does not build"
env -u LD_LIBRARY_PATH "$work/with-rpath" || fail "the consumer with an rpath failed"

# The installed tool answers too.
answer=$("$prefix/bin/orvik" analyze --text "write to a@example.com" --position 10)
case $answer in
  *'"type":"email"'*) ;;
  *) fail "the installed orvik answered: $answer" ;;
esac
echo "installed, moved and used through CMake and pkg-config"
