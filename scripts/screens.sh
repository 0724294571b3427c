#!/usr/bin/env bash
# Pictures of every screen for the README: scenario files played on the desktop front end
# without a screen, each on a fresh demo workspace; every form shown is kept as it last looked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-plain -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-plain -j "$(nproc)" --target siq
QT_QPA_PLATFORM=offscreen build-plain/app/siq/siq script --host desktop --pictures docs/screens \
    tests/scenarios/lookup_choose.scn tests/scenarios/items_godowns.scn \
    tests/scenarios/items_cost_notes.scn demo/tour.scn
ls docs/screens
