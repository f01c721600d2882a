#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds examples/hello against it
# with find_package and with pkg-config, and runs both: each must switch the
# form to Polish and back.
#   hello_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
expected=$'Polski: Cze\xc5\x9b\xc4\x87 / Witaj, \xc5\x9bwiecie! / Zamknij\nEnglish: Hello / Hello, world! / Close'

check() { # how program
  local out
  out=$(POLYVERB_WINDIR="$prefix/windir" "$2")
  echo "$1: $out"
  [ "$out" = "$expected" ] || { echo "$1: expected"; echo "$expected"; exit 1; }
}

cmake -S "$source/examples/hello" -B "$prefix/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null
cmake --build "$prefix/cmake" >/dev/null
check find_package "$prefix/cmake/hello"

mkdir "$prefix/pkg-config"
cp "$source/examples/hello/hello.pfm" "$source/examples/hello/hello.lng" "$prefix/pkg-config/"
pcdir=$(dirname "$(find "$prefix/usr" -name polyverb.pc | head -n 1)")
# shellcheck disable=SC2046
c++ -O1 "$source/examples/hello/hello.cpp" -o "$prefix/pkg-config/hello" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs polyverb)
check pkg-config "$prefix/pkg-config/hello"
