#!/usr/bin/env bash
# Makes the README's screenshots: plays scripted moments of the game in a real window under Xvfb
# (a private one, started here) and writes PNGs to docs/screenshots/.
#   scripts/screenshots.sh                  build (release) and shoot every moment
#   scripts/screenshots.sh --no-build       use the build that is there
#   scripts/screenshots.sh --no-build scope hit_flash    only these moments
#   SNIPER_SHOT_SIZE=1920x1080 scripts/screenshots.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$here/docs/screenshots"
size="${SNIPER_SHOT_SIZE:-1280x720}"
if [ "${1:-}" = "--no-build" ]; then shift; else "$here/scripts/setup.sh" >/dev/null; fi
only=" $* "
game="$here/build/release/src/app/sniper"
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "screenshots.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p "$out"
cd "$here"

# shoot NAME FRAMES [WxH]: runs the script on stdin in a fresh game (its own saved progress), then
# FRAMES drawn frames, and keeps the last as NAME.png (the window WxH, else the shots' size).
# Only the ads_ moments play with the ads network, so the others show the game without its ads.
shoot() {
    local name=$1 frames=$2 window=${3:-$size} ads=--no-ads
    cat > "$work/$name.script"
    [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || return 0
    rm -rf "$work/data"
    [[ "$name" == ads_* ]] && ads=
    # SHOT_CONTENT: a content folder of its own for this moment (a mission changed for the shot).
    "$game" --log-level warn $ads --data-dir "$work/data" ${SHOT_CONTENT:+--content-dir "$SHOT_CONTENT"} \
        --size "$window" --exec "$work/$name.script" --screenshot "$out/$name.png" --frames "$frames" >/dev/null
    echo "docs/screenshots/$name.png"
}

# A returning player with $100, at the weapon carousel: the shop's moments start from here.
at_the_carousel_with_100() {
    printf 'pref set string IPPermission true\npref set int StartCashAwarded 1\npref set float PolicyAgreed 1\n'
    printf 'pref set int UserFirstTime 0\npref set int Dollars 100\nload MainMenu\nwait 2.1\n'
    printf 'press PlayButton\npress LevelNextButton\n'
}

shoot main_menu 10 <<'SCRIPT'
pref set string IPPermission true
load MainMenu
wait 2.1
press PolicyAcceptButton
wait 1.5
type NameField Demo
press TakeCashButton
wait 1
SCRIPT

# Back from a won mission 1: mission selection is the one panel in front, mission 1 completed.
shoot menu_after_win 10 <<'SCRIPT'
load MainMenu
wait 2.1
press PolicyAcceptButton
wait 1.5
type NameField Demo
press TakeCashButton
wait 1
exec content/autoplay/mission01.script
press NextButton
wait 4.5
SCRIPT

# The shop with $100 left: buy buttons the balance cannot pay are greyed out.
{
    at_the_carousel_with_100
    printf 'press CarouselDoneButton\nwait 0.5\n'
} | shoot shop 10

# The name as typed into the welcome pop-up's field (the keyboard's text goes to the focused field).
shoot welcome_name 10 <<'SCRIPT'
load MainMenu
wait 2.1
press PolicyAcceptButton
wait 1.5
type NameField Moss
SCRIPT

shoot briefing 10 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
SCRIPT

# The longest orders: the text wraps and the task rows stack below it, on a desktop window and
# on a small phone's screen.
shoot briefing_mission07 10 <<'SCRIPT'
pref set string PlayerName Demo
mission 7
wait 4.2
SCRIPT

shoot briefing_mission08 10 800x480 <<'SCRIPT'
pref set string PlayerName Demo
mission 8
wait 4.2
SCRIPT

shoot hud 20 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
wait 1.5
aim CrewBoss body
SCRIPT

# The pause screen's styled buttons and their icons.
shoot pause 10 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
wait 1
press PauseButton
wait 0.5
SCRIPT

# A finger held on SETTINGS: its face sunk onto its shadow and darker.
shoot menu_button_held 10 <<'SCRIPT'
pref set string IPPermission true
pref set int StartCashAwarded 1
pref set float PolicyAgreed 1
pref set int UserFirstTime 0
load MainMenu
wait 2.1
hold SettingsButton
SCRIPT

# A mission in play: sun shadows, corner darkening at the boxes' feet, surface materials, and a
# bullet mark on the parapet in front of the player.
shoot world_marks 5 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
wait 1.5
aim CrateA
fire 1
wait 0.5
SCRIPT

# A portrait window (as tall as the screen) letterboxes the landscape game.
shoot portrait 20 "$(( ${size#*x} * 9 / 16 ))x${size#*x}" <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
wait 1.5
SCRIPT

shoot scope 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
press ZoomButton
wait 0.6
aim GarageRoofWatcher body
fire 1
SCRIPT

# The scope's second step: twice the rifle's magnification.
shoot scope_twice 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
press ZoomButton
press ZoomButton
wait 0.6
aim GarageRoofWatcher body
SCRIPT

# Low on health, a soldier's shot lands: the red edge and the marker toward him.
shoot hit_flash 2 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
wait 0.5
damage 80
fire 1
wait 2.45
SCRIPT

shoot game_over 10 <<'SCRIPT'
mission 1
wait 4.2
press StartMissionButton
damage 60
damage 60
wait 6.8
SCRIPT

shoot mission_complete 10 <<'SCRIPT'
exec content/autoplay/mission01.script
SCRIPT

# Mission 2's last shot, taken once every other target is reported down (both moments below).
cat > "$work/mission02_last_shot.script" <<'SCRIPT'
pref set string PlayerName Demo
mission 2
wait 4.2
press StartMissionButton
kill Head 3 false
kill Head 3 false
kill Head 3 false
kill Head 3 false
kill Head 3 false
press ZoomButton
wait 0.5
waitclear Skipper body
aim Skipper body
fire 1
SCRIPT

# The last shot of mission 2 followed by the bullet camera, in its slow second step.
shoot bullet_camera 2 <<SCRIPT
exec $work/mission02_last_shot.script
wait 2
SCRIPT

# The trapped soldier in his bubble just after the strike, before the mission-complete screen.
shoot bullet_camera_bubble 2 <<SCRIPT
exec $work/mission02_last_shot.script
wait 13
SCRIPT

# A flash-bang thrown from the roof of mission 1, its white-out half faded (the red edge: a hit).
shoot flash_whiteout 2 <<'SCRIPT'
pref set string PlayerName Demo
pref set int Flashbang 1
mission 1
wait 4.2
press StartMissionButton
press FlashbangButton
wait 3.5
SCRIPT

# The ads network's moments: the age question of a player in Germany, the menu banner, an
# interstitial over the paused mission and a rewarded video counting down.
shoot ads_consent 10 <<'SCRIPT'
load MainMenu
ads lookup none
ads country DE
wait 2.1
press PolicyAcceptButton
wait 2
SCRIPT

shoot ads_banner 10 <<'SCRIPT'
load MainMenu
ads lookup none
wait 2.1
press PolicyAcceptButton
wait 1.6
press DialogYesButton
wait 0.6
type NameField Demo
press TakeCashButton
wait 1
SCRIPT

shoot ads_interstitial 10 <<'SCRIPT'
pref set float PolicyAgreed 1
pref set int StartCashAwarded 1
pref set string IPPermission true
load MainMenu
ads lookup none
wait 5
press PlayButton
press LevelNextButton
press CarouselDoneButton
press StartButton
wait 3.1
press AdCloseButton
wait 6.3
press StartMissionButton
wait 1
press PauseButton
wait 2.5
SCRIPT

shoot ads_video 10 <<'SCRIPT'
pref set float PolicyAgreed 1
pref set int StartCashAwarded 1
pref set string IPPermission true
load MainMenu
ads lookup none
wait 5
press FreeGrenadesButton
wait 3
SCRIPT

# Mission 3: HOLD TO PLANT held at the west tank; the hands type the code into the bomb.
shoot bomb_planting 3 <<'SCRIPT'
mission 3
wait 4.2
press StartMissionButton
aim YardGate
hold WalkButton
wait 7
release WalkButton
aim WestTankSite
hold WalkButton
wait 9.5
release WalkButton
aim PumpHouse
hold NewBombButton
wait 2.6
SCRIPT

# Mission 9: the outer barricade's charge goes off, seen from the road twenty metres back.
shoot bomb_blast 3 <<'SCRIPT'
mission 9
wait 4.2
press StartMissionButton
aim OuterGateSite
hold WalkButton
wait 7.6
release WalkButton
hold NewBombButton
wait 5.2
release NewBombButton
wait 2.7
aim Road
hold WalkButton
wait 7
release WalkButton
aim OuterGateSiteBomb
wait 10.75
SCRIPT

# The roof door's keypad of mission 11: the notebook's candidate codes, three digits typed.
shoot keypad 3 <<'SCRIPT'
mission 11
wait 4.2
press StartMissionButton
aim RoofDoorKeypad
hold WalkButton
wait 1.5
release WalkButton
press Key4
press Key7
press Key2
SCRIPT

# Mission 12's laptop: two columns hacked, the others scrolling.
shoot computer_hack 3 <<'SCRIPT'
pref set int FirstTime_Hack 1
mission 12
wait 4.2
press StartMissionButton
aim RadioRoomLaptop
hold WalkButton
wait 1.5
release WalkButton
waitsame HackColumn1Row2 HackCode1
press HackButton1
waitsame HackColumn2Row2 HackCode2
press HackButton2
waitsame HackColumn3Row2 HackCode3
wait 0.5
press HackButton3
SCRIPT

# Mission 13's fuse box: one wire cut, the running light above and the jumping light below.
shoot laser_hack 3 <<'SCRIPT'
mission 13
wait 4.2
press StartMissionButton
aim LaserFuseBox
hold WalkButton
wait 1.5
release WalkButton
press Wire1
wait 2.1
SCRIPT

# A soldier close up through the scope's second step: his face, helmet, arms and rifle.
shoot soldier_scope 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
press ZoomButton
press ZoomButton
wait 0.6
aim GarageRoofWatcher body
wait 0.5
SCRIPT

# A rifleman of the second kind close up (mission 14's west roof), side-stepping as he aims.
shoot gunman_scope 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 14
wait 4.2
press StartMissionButton
press ZoomButton
press ZoomButton
wait 0.6
aim WestRifleman body
wait 0.5
SCRIPT

# Mission 21's harbour from the slipway: the first satchel under the arrow, mines, a balloon rising.
shoot mission21_harbour 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 21
wait 4.2
press StartMissionButton
aim Satchel1
wait 1
SCRIPT

# A deckhand close up on mission 15's freighter, on his rounds in his whites and cap.
shoot deckhand_scope 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 15
wait 4.2
press StartMissionButton
press ZoomButton
press ZoomButton
wait 0.6
aim AftDeckhand body
wait 0.5
SCRIPT

# Mission 14 from the agent's parapet: a rifleman of the second kind on the near roof, turning to
# him once the mission starts, the officers on the far roofs beyond.
shoot mission14_gunmen 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 14
wait 4.2
press StartMissionButton
aim WestRifleman body
wait 0.8
SCRIPT

# Mission 15's deck from the freighter's bridge roof: deckhands in whites among the containers.
shoot mission15_deck 12 <<'SCRIPT'
pref set string PlayerName Demo
mission 15
wait 4.2
press StartMissionButton
aim ForeDeckhand body
wait 0.2
SCRIPT

# Each gun in first person: the M1911 (mission 1 handed it for the shot), the M4 (mission 6).
mkdir -p "$work/content"
cp -r "$here/content/." "$work/content/"
sed -i 's/"initialGun": "Sniper"/"initialGun": "M1911"/' "$work/content/missions/mission01.json"
SHOT_CONTENT="$work/content" shoot gun_m1911 10 <<'SCRIPT'
pref set string PlayerName Demo
mission 1
wait 4.2
press StartMissionButton
wait 1
SCRIPT

shoot gun_m4 10 <<'SCRIPT'
pref set string PlayerName Demo
mission 6
wait 4.2
press StartMissionButton
wait 1
SCRIPT

# The shop's weapon cards, one after the other: each gun's picture rendered from its model.
for card in 1 2 3; do
    {
        at_the_carousel_with_100
        for _ in $(seq 2 "$card"); do printf 'press CarouselNextButton\nwait 0.6\n'; done
        printf 'wait 0.5\n'
    } | shoot "shop_card$card" 10
done

# The skins' cards: the sniper rifle's picture in each skin.
{
    at_the_carousel_with_100
    printf 'press CarouselDoneButton\nwait 0.3\npress GunSkinsButton\nwait 0.5\n'
} | shoot gun_skins 10

# The way in: the start-up screen's first frame, the splash with its tagline fading in, and the
# loading screen that leads from the splash to the menu.
shoot start_up 1 <<'SCRIPT'
load 0
SCRIPT

shoot splash 1 <<'SCRIPT'
load 0
frames 1
wait 4.5
SCRIPT

shoot loading 3 <<'SCRIPT'
load 0
frames 1
wait 5.98
SCRIPT

# The start-up screen refreshing its data files (startUp.refreshAtStart), served from this machine
# so slowly that the first file is still on its way: its status line and the files' bar.
if [ "$only" = "  " ] || [[ "$only" == *" start_up_refresh "* ]]; then
    rm -rf "$work/refresh" && mkdir -p "$work/refresh/files" "$work/refresh/content"
    cp -r "$here/content/." "$work/refresh/content/"
    cp "$here/content/CustomData/"*.xml "$work/refresh/files/"
    python3 "$here/scripts/tools/slow_server.py" "$work/refresh/files" 30 >"$work/refresh/port" &
    slow_pid=$!
    for _ in $(seq 50); do [ -s "$work/refresh/port" ] && break; sleep 0.1; done
    python3 - "$work/refresh/content/settings.json" "$(head -n1 "$work/refresh/port")" <<'PY'
import json, sys
path, port = sys.argv[1], sys.argv[2]
settings = json.load(open(path))
startup = settings["startUp"]
startup["url"] = ["http://127.0.0.1:%s/%s.xml" % (port, name) for name in startup["files"]]
startup["refreshAtStart"] = True
json.dump(settings, open(path, "w"), indent=4)
PY
    SHOT_CONTENT="$work/refresh/content" shoot start_up_refresh 30 <<'SCRIPT'
load 0
SCRIPT
    kill "$slow_pid" 2>/dev/null || true
fi

# The more-games strip and the featured card, their icons served from this machine (the shipped
# catalogue's addresses are the studio's, out of reach here).
if [ "$only" = "  " ] || [[ "$only" == *" more_games "* ]] || [[ "$only" == *" ads_more_games_card "* ]]; then
    rm -rf "$work/content" && mkdir -p "$work/content" "$work/icons"
    cp -r "$here/content/." "$work/content/"
    python3 "$here/scripts/tools/catalogue_icons.py" "$work/icons"
    python3 -m http.server 0 --bind 127.0.0.1 --directory "$work/icons" >"$work/http.log" 2>&1 &
    http_pid=$!
    for _ in $(seq 50); do grep -q "port" "$work/http.log" && break; sleep 0.1; done
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/http.log" | head -n1)
    sed -i "s#https://ourstudio.example/icons/#http://127.0.0.1:$port/#" "$work/content/CustomData/MoreGames.xml"
    SHOT_CONTENT="$work/content" shoot more_games 10 <<'SCRIPT'
pref set float PolicyAgreed 1
pref set int StartCashAwarded 1
load MainMenu
wait 2.5
SCRIPT
    # The quit question with its card for one of those games (the card needs the ads canvas).
    SHOT_CONTENT="$work/content" shoot ads_more_games_card 10 <<'SCRIPT'
pref set float PolicyAgreed 1
pref set int StartCashAwarded 1
pref set string IPPermission true
load MainMenu
ads lookup none
wait 2.5
press ExitButton
wait 0.5
SCRIPT
    kill "$http_pid" 2>/dev/null || true
fi

# The dive: falling freely under the helicopter, then steering the open parachute.
shoot skydive_freefall 10 <<'SCRIPT'
load SkyDive
wait 1
press JumpButton
wait 1.6
SCRIPT

shoot skydive_parachute 10 <<'SCRIPT'
load SkyDive
wait 1
press JumpButton
wait 1
press ParachuteButton
wait 4
SCRIPT

# Mission 20 starts on foot: the walk over the pick-up field to the helicopter's ladder.
shoot skydive_walk 10 <<'SCRIPT'
mission 20
waitscene SkyDive 10
wait 2.5
SCRIPT

# Coming down into the landing zone's rings, the cover wall beside them.
shoot skydive_landing 10 <<'SCRIPT'
load SkyDive
wait 1
press JumpButton
wait 1
press ParachuteButton
hold SteerForward
wait 3
release SteerForward
wait 7
SCRIPT
