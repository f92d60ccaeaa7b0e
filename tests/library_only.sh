#!/bin/sh
# The library alone configures with ICU, CLD2 and jni.h: no JVM or AWT library,
# no nlohmann-json, no GoogleTest, no Google Benchmark, no Java compiler; it
# offers the library's targets and not the tool's.
# Usage: tests/library_only.sh SOURCE_DIR
set -eu
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/orvik-library.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "library only: $*" >&2; exit 1; }

cmake -S "$source" -B "$work" -DORVIK_BUILD_TOOLS=OFF -DORVIK_BUILD_TESTS=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON \
      >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "does not configure"; }
for variable in JAVA_JVM_LIBRARY JAVA_AWT_LIBRARY; do
  ! grep -q "^$variable:" "$work/CMakeCache.txt" || fail "$variable was looked for"
done
targets=$(cmake --build "$work" --target help)
for target in orvik orvik_static; do
  echo "$targets" | grep -q "^\.\.\. $target\$" || fail "no target $target"
done
! echo "$targets" | grep -q '^\.\.\. orvik_cli$' || fail "the tool is built"
echo "the library alone configures with ICU, CLD2 and jni.h"
