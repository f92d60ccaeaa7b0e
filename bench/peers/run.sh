#!/usr/bin/env bash
# Times two reference peers on the texts of the whole-text benchmark:
# libphonenumber's phone finder (Java, findNumbers(text, "US",
# Leniency.POSSIBLE, Long.MAX_VALUE)) and chrono-node's date parser (parse),
# each over every .txt file of a folder, in ms per KB (1,024 bytes of the
# file's UTF-8), the median of several rounds (bench/README.md, "Peers").
#
# Usage: bench/peers/run.sh TEXTS_DIR [WORK_DIR]
#   TEXTS_DIR  the texts, such as build-release/bench/texts (1k.txt ... 10m.txt)
#   WORK_DIR   where the Java class and chrono-node go (default
#              build-release/bench/peers); nothing is written to the source tree
#   PEERS_ROUNDS=5     calls timed at least, a file and peer (and a second's
#                      worth at least; the median is printed) ...
#   PEERS_SECONDS=30   ... but none started after this many seconds of calls
#   PEERS_TIMEOUT=180  seconds one file may take a peer in all: past it the
#                      line says so (a lower bound) and the run goes on
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
texts=${1:?usage: bench/peers/run.sh TEXTS_DIR [WORK_DIR]}
work=${2:-$root/build-release/bench/peers}
rounds=${PEERS_ROUNDS:-5}
seconds=${PEERS_SECONDS:-30}
limit=${PEERS_TIMEOUT:-180}
phone_jar=/usr/share/java/libphonenumber.jar

# Smallest first.
mapfile -t files < <(find "$texts" -maxdepth 1 -name '*.txt' -type f -printf '%s %p\n' |
  sort -n | cut -d' ' -f2-)
if [ ${#files[@]} -eq 0 ]; then
  echo "peers: no .txt files in $texts" >&2
  exit 1
fi

"$root/scripts/deps.sh" libphonenumber8-java
# nodejs packages that bundle npm provide it without the npm package.
command -v node >/dev/null && command -v npm >/dev/null || "$root/scripts/deps.sh" nodejs npm

mkdir -p "$work/java"
javac -nowarn -d "$work/java" -cp "$phone_jar" "$here/PhoneFinderBench.java"

# chrono-node at the version package.json pins, installed into the work folder.
pinned=$(node -p "require('$here/package.json').dependencies['chrono-node']")
installed=$(node -p "try { require('$work/node_modules/chrono-node/package.json').version } catch (e) { '' }")
chrono_ok=1
if [ "$installed" != "$pinned" ]; then
  cp "$here/package.json" "$work/package.json"
  if ! (cd "$work" && npm install --no-audit --no-fund --loglevel=error >"$work/npm.log" 2>&1); then
    echo "peers: npm could not install chrono-node $pinned (see $work/npm.log)" >&2
    chrono_ok=0
  fi
fi

# One peer on one file in a process of its own, warmed up on the smallest
# file: "file KB found rounds ms ms/KB", or the time limit it ran into.
measure() {  # peer name, command...
  local peer=$1 file=${*: -1} line
  shift
  local status=0
  line=$(timeout "$limit" "$@") || status=$?
  if [ $status -eq 0 ]; then
    echo "$line" | awk -v peer="$peer" \
      '{ printf "%-28s %-9s %9s %9s %7s %11s %9s\n", peer, $1, $2, $3, $4, $5, $6 }'
  elif [ $status -ne 124 ]; then
    echo "peers: $peer failed on $file (exit $status)" >&2
    return 1
  else
    local kb
    kb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1024 }')
    printf '%-28s %-9s %9s %9s %7s %11s %9s\n' "$peer" "$(basename "$file")" "$kb" - 0 \
      "> $((limit * 1000))" "$(awk -v l="$limit" -v k="$kb" 'BEGIN { printf "> %.1f", l * 1000 / k }')"
  fi
}

echo
echo "peers on $texts: median of at least $rounds calls, none started after ${seconds} s" \
  "(KB: 1,024 bytes of the file)"
printf '%-28s %-9s %9s %9s %7s %11s %9s\n' peer text KB found rounds ms ms/KB
for file in "${files[@]}"; do
  measure "libphonenumber findNumbers" java -cp "$phone_jar:$work/java" PhoneFinderBench \
    "$rounds" "$seconds" "${files[0]}" "$file"
done
if [ $chrono_ok -eq 1 ]; then
  for file in "${files[@]}"; do
    measure "chrono-node parse" node "$here/chrono_bench.js" "$work/node_modules" \
      "$rounds" "$seconds" "${files[0]}" "$file"
  done
fi
[ $chrono_ok -eq 1 ]
