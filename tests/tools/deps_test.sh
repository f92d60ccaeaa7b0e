#!/bin/sh
# scripts/deps.sh decides "installed" for this machine's architecture: a
# package installed only for another one (libcld2-dev:armhf on amd64) is
# missing. dpkg and dpkg-query are stand-ins reading a table of installed
# packages, one "name architecture" a line.
# Usage: deps_test.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/dpkg" <<'STUB'
#!/bin/sh
[ "$1" = "--print-architecture" ] && echo amd64
STUB
# dpkg-query -W -f=FORMAT NAME[:ARCH]: one status line per matching instance.
cat > "$work/dpkg-query" <<'STUB'
#!/bin/sh
for name; do :; done
found=1
while read -r package architecture; do
  case "$name" in
    "$package" | "$package:$architecture") echo "install ok installed $architecture"; found=0 ;;
  esac
done < "$INSTALLED"
exit $found
STUB
chmod +x "$work/dpkg" "$work/dpkg-query"

# Every package the script asks for, installed natively.
sed -n '/^packages=(/,/^)/p' "$source_dir/scripts/deps.sh" | sed 's/#.*//' |
  tr ' ' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' | sed 's/$/ amd64/' > "$work/native"

check() {  # check EXPECTED_STATUS EXPECTED_OUTPUT TABLE [PACKAGES...]
  expected_status=$1 expected=$2 table=$3
  shift 3
  status=0
  output=$(INSTALLED="$table" PATH="$work:$PATH" bash "$source_dir/scripts/deps.sh" --check "$@") ||
    status=$?
  if [ "$status" != "$expected_status" ] || [ "$output" != "$expected" ]; then
    echo "deps.sh --check $* with $(basename "$table"): status $status, output '$output';" \
         "expected $expected_status, '$expected'" >&2
    exit 1
  fi
}

check 0 "" "$work/native"
# Only the armhf library: missing for an amd64 build.
grep -v '^libcld2-dev ' "$work/native" > "$work/armhf"
echo "libcld2-dev armhf" >> "$work/armhf"
check 1 "libcld2-dev" "$work/armhf"
# Architecture-independent packages count.
sed 's/^nlohmann-json3-dev amd64$/nlohmann-json3-dev all/' "$work/native" > "$work/all"
check 0 "" "$work/all"
# A package asked for another architecture is looked for there.
check 1 "libicu-dev:arm64" "$work/native" libicu-dev:arm64
echo "libicu-dev arm64" >> "$work/armhf"
check 1 "libcld2-dev" "$work/armhf" libicu-dev:arm64
echo "deps.sh: installed means installed for this architecture"
