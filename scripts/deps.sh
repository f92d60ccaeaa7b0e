#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/deps.sh [--check] [extra-package ...]
#   --check  only list the missing packages (exit 1 when any is), install nothing
#
# A package counts as installed when it is installed for this machine's
# architecture (dpkg --print-architecture) or for all: libcld2-dev:armhf alone
# does not give the build the amd64 library it links. A name given as
# pkg:arch asks for that architecture.
set -euo pipefail

check_only=
if [ "${1:-}" = "--check" ]; then
  check_only=1
  shift
fi

packages=(
  cmake make g++ pkg-config
  libicu-dev                # regular expressions, UTF conversion
  libcld2-dev               # language detection
  openjdk-17-jdk-headless   # jni.h, javac, jar and a JVM for the JNI test
  nlohmann-json3-dev        # JSON in the host tool
  libgtest-dev libgmock-dev # tests
  libbenchmark-dev          # benchmarks
  clang libclang-rt-14-dev  # sanitizers and libFuzzer
  python3                   # the browser test reads the demo page's DOM (chromium: make test)
  android-liblog-dev        # the Android log path, linked in a host test
  strace                    # system-call counts (bench/README.md)
  python3-pytest python3-html5lib  # the tool's process tests; the page through an HTML5 parser
  python3-venv              # the Python package's offline pip install test
  help2man                  # the man page, made from `orvik --help`
  "$@"
)

native=$(dpkg --print-architecture)
installed() {
  local name=$1 architectures="$native|all"
  if [[ $name == *:* ]]; then architectures=${name##*:}; fi
  # Read whole first: grep -q stops early, and dpkg-query would then fail on a
  # closed pipe with several instances (pipefail).
  local instances
  instances=$(dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null) || true
  grep -Eq "^install ok installed ($architectures)\$" <<<"$instances"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ -n "$check_only" ]; then
  printf '%s\n' "${missing[@]}"
  exit 1
fi

echo "Installing missing packages: ${missing[*]}" >&2
SUDO=
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "Missing packages (${missing[*]}) and not root: install them with apt-get." >&2
    exit 1
  fi
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
