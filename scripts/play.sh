#!/usr/bin/env bash
# Plays the game: installs what is missing, builds, then opens the game. Where there is no
# display it plays the autoplay demo of mission 1 headless and prints what happened.
#   scripts/play.sh                 play (windowed on a desktop, the demo headless elsewhere)
#   scripts/play.sh --headless      the demo, even on a desktop
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
headless=0
[ "${1:-}" = "--headless" ] && headless=1

"$here/scripts/setup.sh" >/dev/null
game="$here/build/release/src/app/sniper"
data="${SNIPER_DATA_DIR:-$HOME/.local/share/sniper}"
cd "$here"

if [ "$headless" = 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$game" --has-window; then
    exec "$game" --data-dir "$data"
fi
echo "Playing the autoplay demo of mission 1 headless."
# The demo keeps its own progress, so it never touches a player's saved game.
demo_data=$(mktemp -d)
trap 'rm -rf "$demo_data"' EXIT
"$game" --headless --log-level warn --data-dir "$demo_data" --exec content/autoplay/mission01.script
