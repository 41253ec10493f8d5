#!/usr/bin/env bash
# Set-up, build and run in one place.
#   ./unjam.sh [unjam options and subcommand]   install what is missing, build, start the game
#   ./unjam.sh test                             the same set-up, build, then every test (CTest)
#   ./unjam.sh bench                            build and run the benchmarks (Release)
#   ./unjam.sh sanitize                         build with address + UB sanitizers, run the tests
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build needs; later features add theirs here.
PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libcli11-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libglm-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# UNJAM_JOBS caps the build and test parallelism (several checkouts building at once).
jobs() { echo "${UNJAM_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

build() {  # build DIR [extra cmake args...]
  local dir=$1; shift
  local gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "${gen[@]}" "$@"
  else
    cmake -S . -B "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$(jobs)"
}

# The packaged levels, on the optimised game and level tool (build/, only those two targets):
# every map passes the validator, no level's difficulty lies above its band, and autoplay wins
# all of them from a fresh data folder through the real input path and screens. A thousand
# levels take seconds here and minutes in the unoptimised test build.
check_content() {
  local gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  [ -f build/CMakeCache.txt ] || cmake -S . -B build "${gen[@]}" >/dev/null
  cmake --build build -j "$(jobs)" --target unjam unjam-levelgen
  echo "Packaged levels: validate"
  build/app/unjam validate --assets assets | tail -n 1
  echo "Packaged levels: the curve against the plan's bands"
  build/tools/unjam-levelgen --curve --out assets --jobs "$(jobs)" >/dev/null
  echo "Packaged levels: autoplay from a fresh data folder"
  local data
  data=$(mktemp -d)
  local summary
  summary=$(build/app/unjam autoplay --assets assets --data-dir "$data" | tail -n 1)
  rm -rf "$data"
  echo "$summary"
  local levels
  levels=$(grep -c '^[0-9]' <(cut -d, -f1 assets/configs/LevelOrder.csv | uniq))
  case "$summary" in
    *"\"levels\":$levels,\"won\":$levels,"*) ;;
    *) echo "autoplay did not win all $levels levels" >&2; return 1 ;;
  esac
}

install_missing
case "${1:-}" in
  test)
    shift
    # Unoptimised and without debug info: the suite builds in far less time than the game.
    build build-test -DUNJAM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0
    ctest --test-dir build-test --output-on-failure -j "$(jobs)" "$@"
    check_content
    ;;
  sanitize)
    shift
    build build-sanitize -DUNJAM_SANITIZE=ON -DUNJAM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
      "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$(jobs)" "$@"
    ;;
  bench)
    shift
    build build-release -DCMAKE_BUILD_TYPE=Release -DUNJAM_BUILD_TESTS=OFF
    for b in build-release/bench/bench_*; do
      [ -x "$b" ] && "$b" "$@"
    done
    ;;
  *)
    build build
    exec ./build/app/unjam "$@"
    ;;
esac
