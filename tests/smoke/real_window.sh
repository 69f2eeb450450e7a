#!/usr/bin/env bash
# The real program in a real X window (Xvfb): open a table through its own
# dialog, draw DSNF and MDNF, check the screenshots show the grid and a drawn
# formula, then "Exit" must end the process with status 0.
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
echo "real window: 1 passed, 0 failed"
