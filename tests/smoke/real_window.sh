#!/usr/bin/env bash
# The real program in a real X window (Xvfb): open a table through its own
# dialog, draw DSNF and MDNF, check the screenshots show the grid and a drawn
# formula; shrink the window after drawing, follow a change of the table file,
# fail a load and say so; then "Exit" must end the process with status 0.
# Last, a second start opens a table named on the command line.
# Usage: real_window.sh PATH_TO_KIV [SCREENSHOT_FOLDER]
set -euo pipefail

kiv=$(realpath "$1")
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
shots=${2:-$work}
xvfb_pid=""
kiv_pid=""
cleanup() {
    [[ -n "$kiv_pid" ]] && kill "$kiv_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "real window: FAILED: $*" >&2
    exit 1
}

display=""
for n in $(seq 90 140); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
        display=":$n"
        break
    fi
done
[[ -n "$display" ]] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

cp "$root/Oblo.bmp" "$work/"
cp -r "$root/Signs" "$work/"
printf '4 Ones 0 1 2 5 6 13\n' >"$work/f4.tab"

cd "$work"
# Recent tables and the like go to the check's own settings.
export XDG_CONFIG_HOME="$work/config"
QT_QPA_PLATFORM=xcb "$kiv" >"$work/kiv.log" 2>&1 &
kiv_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Kiv - Zerarodar$' | head -1) || fail "no main window"
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.2; }

focus "$window"
xdotool key ctrl+o
dialog=$(timeout 20 xdotool search --sync --name '^Open Table' | head -1) || fail "no Open Table dialog"
focus "$dialog"
xdotool type --delay 5 "$work/f4.tab"
xdotool key Return

# Whether the screenshot's region (W H X Y) holds anything but one colour, and
# how much of it is dark.
spread() { convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:; }
dark() { convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -threshold 50% -negate -format '%[fx:mean]' info:; }

# Whether a screenshot shows the grid and a drawn formula; "" when it does.
shot_problem() { # file
    local shot=$1 geometry w h d
    geometry=$(identify -format '%w %h' "$shot")
    read -r w h <<<"$geometry"
    # The grid takes the left 325 px below the menu, the formula the rest.
    awk -v s="$(spread "$shot" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' || { echo "the grid is blank"; return; }
    d=$(dark "$shot" $((w - 340)) $((h - 60)) 335 30)
    awk -v d="$d" 'BEGIN { exit !(d > 0.002 && d < 0.5) }' || echo "no formula drawn (dark share $d)"
}

# Takes screenshots until one shows what is wanted, for up to ten seconds: a
# loaded machine may take a while to paint.
shoot() { # file, what, [a screenshot it must differ from]
    local problem=""
    for _ in $(seq 20); do
        import -window "$window" "$1"
        problem=$(shot_problem "$1")
        if [[ -z "$problem" && -n "${3:-}" ]] &&
            [[ $(compare -metric AE "$1" "$3" null: 2>&1 || true) == 0 ]]; then
            problem="nothing new was drawn"
        fi
        [[ -z "$problem" ]] && return 0
        sleep 0.5
    done
    fail "$2: $problem"
}

# The loaded table: the grid beside the start picture.
for _ in $(seq 20); do
    import -window "$window" "$shots/loaded.png"
    awk -v s="$(spread "$shots/loaded.png" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' && break
    sleep 0.5
done

focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key d
shoot "$shots/dsnf.png" DSNF "$shots/loaded.png"

focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key m
shoot "$shots/mdnf.png" MDNF "$shots/dsnf.png"

# Shrunk after drawing, the view still shows the drawing's top left.
xdotool windowsize --sync "$window" 560 360
sleep 0.5
import -window "$window" "$shots/shrunk.png"
geometry=$(identify -format '%w %h' "$shots/shrunk.png")
read -r w h <<<"$geometry"
d=$(dark "$shots/shrunk.png" $((w - 340)) 40 335 30)
awk -v d="$d" 'BEGIN { exit !(d > 0.002) }' || fail "the shrunk view shows no drawing (dark share $d)"
xdotool windowsize --sync "$window" 696 500
sleep 0.3

# The table changes on disk: the window reloads it and draws MDNF again.
printf '4 Ones 0 1 2 3 5 6 13 15\n' >"$work/f4.tab.new"
mv "$work/f4.tab.new" "$work/f4.tab"
import -window "$window" "$shots/before-reload.png"
reloaded=""
for _ in $(seq 20); do
    sleep 0.5
    import -window "$window" "$shots/reloaded.png"
    if [[ $(compare -metric AE "$shots/reloaded.png" "$shots/before-reload.png" null: 2>&1 || true) != 0 ]]; then
        reloaded=yes
        break
    fi
done
[[ -n "$reloaded" ]] || fail "the changed table was not reloaded"
[[ $(xdotool getwindowname "$window") == "f4.tab - Kiv - Zerarodar" ]] || fail "the title does not name the table"

# A failed load: the title names no table and the status bar says why.
printf '4 All 0 1 2\n' >"$work/bad.tab"
focus "$window"
xdotool key ctrl+o
dialog=$(timeout 20 xdotool search --sync --name '^Open Table' | head -1) || fail "no Open Table dialog"
focus "$dialog"
xdotool type --delay 5 "$work/bad.tab"
xdotool key Return
for _ in $(seq 20); do
    [[ $(xdotool getwindowname "$window") == "Kiv - Zerarodar" ]] && break
    sleep 0.25
done
[[ $(xdotool getwindowname "$window") == "Kiv - Zerarodar" ]] || fail "the title still names a table"
sleep 0.3
import -window "$window" "$shots/failed.png"
geometry=$(identify -format '%w %h' "$shots/failed.png")
read -r w h <<<"$geometry"
d=$(dark "$shots/failed.png" 400 16 4 $((h - 19)))
awk -v d="$d" 'BEGIN { exit !(d > 0.01) }' || fail "the status bar says nothing (dark share $d)"

focus "$window"
xdotool key ctrl+q
status=0
for _ in $(seq 100); do
    kill -0 "$kiv_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$kiv_pid" 2>/dev/null && fail "Exit did not end the program"
wait "$kiv_pid" || status=$?
kiv_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"

# A table named on the command line opens at start.
QT_QPA_PLATFORM=xcb "$kiv" "$work/f4.tab" >"$work/kiv2.log" 2>&1 &
kiv_pid=$!
window=$(timeout 20 xdotool search --sync --name '^f4.tab - Kiv - Zerarodar$' | head -1) ||
    fail "the table on the command line was not opened"
for _ in $(seq 20); do
    import -window "$window" "$shots/command-line.png"
    awk -v s="$(spread "$shots/command-line.png" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' && break
    sleep 0.5
done
awk -v s="$(spread "$shots/command-line.png" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' ||
    fail "the grid of the command line's table is blank"
focus "$window"
xdotool key ctrl+q
for _ in $(seq 100); do
    kill -0 "$kiv_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$kiv_pid" 2>/dev/null && fail "Exit did not end the second program"
kiv_pid=""
echo "real window: 1 passed, 0 failed"
