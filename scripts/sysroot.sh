#!/usr/bin/env bash
# Unpacks Debian's libraries of a foreign architecture into a folder, for a
# cross build and for running its programs under qemu-user (-L folder).
# Usage: scripts/sysroot.sh ARCH DIR      (ARCH: arm64, armhf)
#
# Nothing is installed: the packages are fetched with apt-get download through
# an apt state of the folder's own (the host's dpkg and apt lists stay as they
# are) and unpacked with dpkg-deb -x. Installing them as ARCH packages instead
# would not work: libcld2-dev has no Multi-Arch field, so its ARCH package
# would replace the host's. The folder gets the C library and the C++ runtime
# too, so that programs run with the dynamic loader of the same C library
# (the cross compiler's loader with these libraries makes pthread_create hang).
set -euo pipefail
arch=$1
dir=$(realpath -m "$2")
stamp=$dir/.unpacked

# Runtime: what the library, the tests and the JVM load; development: what the
# build compiles and links against.
packages=(
  libc6 libgcc-s1 libstdc++6
  libicu72 libicu-dev
  libcld2-0 libcld2-dev
  libgtest-dev libgmock-dev nlohmann-json3-dev
  openjdk-17-jre-headless zlib1g  # the JVM test (its headless JVM loads no more)
)
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$arch ${packages[*]}" ] && exit 0

state=$dir/.apt
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
touch "$state/status"
apt_options=(
  -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
  -o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/status"
  -o "Dir::Cache=$state/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
)
echo "Unpacking $arch libraries into $dir" >&2
apt-get "${apt_options[@]}" -qq update
(cd "$state/debs" && apt-get "${apt_options[@]}" -qq download "${packages[@]}")
for deb in "$state/debs"/*.deb; do
  dpkg-deb -x "$deb" "$dir"
done
rm -rf "$state/lists"  # the index is only needed to fetch
echo "$arch ${packages[*]}" > "$stamp"
