#!/usr/bin/env bash
# The level generator is built on the board model alone: no SDL, GL or EGL library is loaded
# with it, and no code of the scene, the game's managers or the app is linked into it.
set -euo pipefail
bin=$1
status=0
if libs=$(ldd "$bin" | grep -Ei 'libSDL|libGL|libEGL'); then
  echo "unjam-levelgen loads a platform library:"; echo "$libs"; status=1
fi
if names=$(nm -C "$bin" | grep -E ' (Engine::Scene|Engine::GameObject|GameplayManager|PuzzleCarManager|CarBehaviour|HeadlessSession|BoardSession)::' | head -n 5); then
  echo "unjam-levelgen links scene or app code:"; echo "$names"; status=1
fi
exit $status
