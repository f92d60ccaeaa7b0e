#!/bin/sh
# The shared library exports exactly the names of its version script's
# global section (JNI_OnLoad, and the C interface's entry points): hidden
# visibility and the script keep everything else inside. With the header as
# third argument, the script's C names are also exactly the functions the
# header declares ORVIK_API.
# Usage: tests/exported_symbols.sh liborvik.so src/orvik.map [include/orvik.h]
set -eu
expected=$(sed -n '/global:/,/local:/p' "$2" | grep -o '[A-Za-z_][A-Za-z0-9_]*;' | tr -d ';' | sort)
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sort)
if [ "$expected" != "$actual" ]; then
  echo "exported:"; echo "$actual"; echo "expected:"; echo "$expected"
  exit 1
fi
if [ $# -ge 3 ]; then
  declared=$(grep -o '^ORVIK_API [^(]*(' "$3" | sed 's/($//; s/.*[ *]//' | sort)
  scripted=$(echo "$expected" | grep -v '^JNI_OnLoad$')
  if [ "$declared" != "$scripted" ]; then
    echo "declared in $3:"; echo "$declared"; echo "in $2:"; echo "$scripted"
    exit 1
  fi
fi
