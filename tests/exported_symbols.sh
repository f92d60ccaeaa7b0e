#!/bin/sh
# The shared library exports exactly the names of its version script's
# global section (JNI_OnLoad, and the C interface's entry points): hidden
# visibility and the script keep everything else inside.
# Usage: tests/exported_symbols.sh liborvik.so src/orvik.map
set -eu
expected=$(sed -n '/global:/,/local:/p' "$2" | grep -o '[A-Za-z_][A-Za-z0-9_]*;' | tr -d ';' | sort)
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sort)
if [ "$expected" != "$actual" ]; then
  echo "exported:"; echo "$actual"; echo "expected:"; echo "$expected"
  exit 1
fi
