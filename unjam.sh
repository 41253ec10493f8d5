#!/usr/bin/env bash
# Set-up, build and run in one place.
#   ./unjam.sh [unjam options and subcommand]   install what is missing, build, start the game
#   ./unjam.sh test                             the same set-up, build, then every test (CTest)
#   ./unjam.sh bench                            build and run the benchmarks (Release)
#   ./unjam.sh sanitize                         build with address + UB sanitizers, run the tests
#   ./unjam.sh web-build                        the browser build (Emscripten) into build-web/
#   ./unjam.sh web [--host ADDR] [--port N]     build it and serve it (127.0.0.1:8080 by default)
#   ./unjam.sh web-bench [--swiftshader]        the render benchmark in headless chromium
#   ./unjam.sh fuzz [SECONDS]                   build the fuzz targets (clang), run each SECONDS (30)
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build needs; later features add theirs here.
PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format clang libclang-rt-dev
  nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libglm-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libpng-dev
)

# What the browser build and its test add: the compiler, the font rasteriser, the browser.
WEB_PACKAGES=(emscripten node-acorn libstb-dev nodejs chromium)

install_missing() {  # install_missing [PACKAGE...]: PACKAGES by default
  local missing=()
  [ $# -eq 0 ] && set -- "${PACKAGES[@]}"
  for p in "$@"; do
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

# Unoptimised and without debug info: the suite builds in far less time than the game.
TEST_CONFIG=(-DUNJAM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0)

# The browser build in build-web/: index.html beside the wasm, its loader and the packed assets
# (with the sound set the native synthesiser makes in build-test/), at one optimisation level.
web_build() {
  install_missing "${WEB_PACKAGES[@]}"
  command -v npm >/dev/null 2>&1 || install_missing npm
  # The pinned npm packages, again only when the lock file changed.
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --ignore-scripts --no-audit --no-fund
  fi
  if [ ! -f build-test/CMakeCache.txt ]; then
    cmake -S . -B build-test "${gen[@]}" "${TEST_CONFIG[@]}"
  fi
  cmake --build build-test -j "$(jobs)" --target unjam_sounds
  # Emscripten's tools run on this machine's node, which looks for Debian's acorn here.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  if [ ! -f build-web/CMakeCache.txt ]; then
    emcmake cmake -S . -B build-web "${gen[@]}" -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
      "-DUNJAM_WEB_SOUNDS=$PWD/build-test/sounds"
  fi
  cmake --build build-web -j "$(jobs)" "$@"
}

# Seeds of each fuzz target's corpus: the shipped files it reads, and hand-made ones.
fuzz_seeds() {
  case $1 in
    map) ls assets/Maps/*.json tests/fixtures/maps/*.json tests/fixtures/catalogue/Maps/*.json ;;
    csv) ls assets/configs/*.csv tests/fixtures/catalogue/configs/*.csv ;;
    remote_config) ls assets/configs/firebaseconfig.json ;;
    settings) ls assets/configs/settings.json ;;
    *) ls tests/fuzz/seeds/"$1"/* ;;
  esac
}

# Builds the fuzz targets in build-fuzz/ and runs each for the given seconds on its corpus
# (build-fuzz/corpus/<target>, kept between runs); a finding stops with the input saved in
# build-fuzz/findings/.
fuzz() {
  local seconds=$1 gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  cmake -S . -B build-fuzz "${gen[@]}" -DCMAKE_CXX_COMPILER=clang++ -DUNJAM_FUZZ=ON \
    -DUNJAM_BUILD_TESTS=OFF -DUNJAM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$(jobs)" --target unjam_fuzz
  mkdir -p build-fuzz/findings
  for target in map csv record remote_config settings script events; do
    local corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    fuzz_seeds "$target" | while read -r seed; do cp -n "$seed" "$corpus/seed-$(basename "$seed")"; done
    echo "== fuzz_$target for ${seconds}s"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=262144 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
      "$corpus" 2>"build-fuzz/fuzz_$target.log" || {
        tail -n 60 "build-fuzz/fuzz_$target.log"; echo "fuzz_$target found a fault"; return 1; }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/fuzz_$target.log"
  done
}

# The packaged levels, on the test build's game and level tool: no level's difficulty lies above
# its band (the curve validates every map again; CTest's validate_packaged_assets has checked the
# catalogue), and autoplay wins all of them from a fresh data folder through the real input path
# and screens (a few minutes unoptimised, on two cores; an optimised build would take longer to
# make than it saves).
check_content() {
  echo "Packaged levels: the curve against the plan's bands"
  build-test/tools/unjam-levelgen --curve --out assets --jobs "$(jobs)" >/dev/null
  echo "Packaged levels: autoplay from a fresh data folder"
  local data summary levels
  data=$(mktemp -d)
  summary=$(build-test/app/unjam autoplay --assets assets --data-dir "$data" | tail -n 1)
  rm -rf "$data"
  echo "$summary"
  levels=$(grep -c '^[0-9]' <(cut -d, -f1 assets/configs/LevelOrder.csv | uniq))
  case "$summary" in
    *"\"levels\":$levels,\"won\":$levels,"*) ;;
    *) echo "autoplay did not win all $levels levels" >&2; return 1 ;;
  esac
}

install_missing
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
case "${1:-}" in
  test)
    shift
    build build-test "${TEST_CONFIG[@]}"
    ctest --test-dir build-test --output-on-failure -j "$(jobs)" "$@"
    check_content
    # The browser build and its test in headless chromium (UNJAM_SKIP_WEB=1 leaves them out).
    if [ "${UNJAM_SKIP_WEB:-0}" != 1 ]; then
      web_build --target all unjam_cipher_vectors unjam_fetch_check
      node --test tests/web/
    fi
    ;;
  web-build)
    web_build
    ;;
  web-bench)
    shift
    web_build --target unjam_render_bench
    node bench/web/render-bench.mjs "$@"
    ;;
  web)
    shift
    web_build
    exec node tools/web/serve.mjs --dir build-web "$@"
    ;;
  sanitize)
    shift
    # On clang, whose sanitizer builds take half the time gcc's do (the test build stays on the
    # default compiler, so both compile the code); a tree configured for another one is redone.
    if [ -f build-sanitize/CMakeCache.txt ] &&
      ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' build-sanitize/CMakeCache.txt; then
      rm -rf build-sanitize
    fi
    build build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DUNJAM_SANITIZE=ON -DUNJAM_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1"
    # The parity suite checks one packaged map in 32 here; the test build checks one in 8.
    # The leak checker does not follow dynamic TLS: a GL driver's block can read as garbage to it
    # and crash its scan at exit ("Tracer caught signal 11").
    UNJAM_PARITY_EVERY=32 ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
      UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$(jobs)" "$@"
    ;;
  fuzz)
    shift
    fuzz "${1:-30}"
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
