#!/bin/sh
# The jar carries its shrinker rules, and they name what the native code uses:
# Range's constructor as the class declares it, and the native methods.
# Usage: tests/jar_rules.sh JAR JAVAP PYTHON
set -eu
jar=$1 javap=$2 python=$3
fail() { echo "jar rules: $*" >&2; exit 1; }
rules=$("$python" -c 'import sys, zipfile
sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("META-INF/proguard/orvik.pro").decode())' "$jar") || fail "no META-INF/proguard/orvik.pro in $jar"
echo "$rules" | grep -q 'native <methods>;' || fail "the native methods are not kept"
# "public <init>(int, ...);" in the rules, "public com.orvik.Range(int, ...);" in the class.
kept=$(echo "$rules" | sed -n 's/^ *public <init>\((.*)\);$/\1/p')
declared=$("$javap" -cp "$jar" com.orvik.Range | sed -n 's/^ *public com\.orvik\.Range\((.*)\);$/\1/p')
[ -n "$kept" ] || fail "Range's constructor is not kept"
[ "$kept" = "$declared" ] || fail "the rules keep Range$kept, the class declares Range$declared"
echo "rules for Range$kept and the native methods"
