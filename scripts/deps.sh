#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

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
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
