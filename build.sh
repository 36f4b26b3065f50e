#!/usr/bin/env bash
# Lexmira's set-up on Debian 12: installs what is missing, builds, then
#   ./build.sh run    starts Lexmira (words.mdb is placed beside the program;
#                     an existing set.mdb there is never touched)
#   ./build.sh test   runs every test, then a bounded fuzz run of the engine
set -euo pipefail
cd "$(dirname "$0")"

# What building and running Lexmira need; the tests need the rest as well.
RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-wayland libgl-dev
  flite1-dev libpulse-dev
  fonts-wqy-zenhei fonts-arphic-uming fonts-dejavu-core
)
TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  pulseaudio pulseaudio-utils
  mdbtools xvfb xdotool pocketsphinx-en-us
  desktop-file-utils appstream dpkg-dev file man-db lintian
)
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

# install_missing PACKAGE...
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# build ON|OFF: with the tests and benchmarks, or the programs alone.
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$1"
  cmake --build build
}

fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLEXMIRA_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build-fuzz --target jet_fuzz
  rm -rf build-fuzz/corpus && mkdir -p build-fuzz/corpus
  cp tests/fixtures/*.mdb build-fuzz/corpus/
  # Inputs as large as the largest test file, so that mutations keep it whole.
  local max_len
  max_len=$(stat -c %s build-fuzz/corpus/* tests/fuzz/regressions/* | sort -n | tail -1)
  build-fuzz/bin/jet_fuzz -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=10 \
    -max_len="$max_len" -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/regressions
}

case "${1:-}" in
  run)
    install_missing "${RUN_PACKAGES[@]}"
    build OFF
    exec build/bin/lexmira
    ;;
  test)
    install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build ON
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)
    fuzz
    ;;
  *)
    echo "usage: ./build.sh run | test" >&2
    exit 2
    ;;
esac
