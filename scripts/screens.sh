#!/usr/bin/env bash
# Pictures of every screen for the README, taken on a real X server: Xvfb with a 1366x768
# screen, the desktop front end on the xcb platform, scenario files played on fresh demo
# workspaces (scripts/screens/*.scn); every window shown is kept as it last looked. Fails when
# a picture is larger than the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-plain -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-plain -j "$(nproc)" --target siq

# A display number nobody holds.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

# Each file into a folder of its own; the pictures its "# pictures:" line names are kept (a
# window's last look in that file, so a later file cannot overwrite it with another state).
pictures=docs/screens
shots=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$shots"' EXIT
for scenario in scripts/screens/*.scn; do
    name=$(basename "$scenario" .scn)
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb build-plain/app/siq/siq script --host desktop \
        --pictures "$shots/$name" "$scenario"
    for form in $(sed -n 's/^# pictures: //p' "$scenario"); do
        cp "$shots/$name/$form.png" "$pictures/$form.png"
    done
done

# Width and height from the PNG header.
status=0
for png in "$pictures"/*.png; do
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    echo "$png ${width}x${height}"
    if [ "$width" -gt 1366 ] || [ "$height" -gt 768 ]; then
        echo "larger than the 1366x768 screen: $png" >&2
        status=1
    fi
done
exit "$status"
