#!/bin/sh
# Every load segment of an ELF file is aligned to at least ALIGN bytes (Android
# devices with 16 KB pages map no segment aligned to less).
# Usage: tests/page_alignment.sh LIBRARY ALIGN
set -eu
library=$1 align=$2
segments=$(readelf -lW "$library" | awk '$1 == "LOAD" { print $NF }')
[ -n "$segments" ] || { echo "page alignment: no load segment in $library" >&2; exit 1; }
for segment in $segments; do
  if [ $((segment)) -lt "$align" ]; then
    echo "page alignment: a load segment of $library is aligned to $segment, under $align" >&2
    exit 1
  fi
done
echo "every load segment aligned to $align or more:" $segments
