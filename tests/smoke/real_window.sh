#!/usr/bin/env bash
# The real program in a real X window (Xvfb): open a table through its own
# dialog, draw DSNF, MDNF, the Karnaugh map, the Zhegalkin polynomial and the
# properties, check the screenshots show the grid and a drawn formula, the
# map's loops in colour, the map zoomed to 200 % and back; shrink the window
# after drawing, follow a change of the table file, fail a load and say so; type a formula into New from Formula (a mistake
# first), toggle a row of the grid, save the table under a new name and open
# that file again; then "Exit" must end the process with status 0.
# Then a second start opens a table named on the command line, keeps it when
# its file is deleted and reads the file written again there, and a third
# stops a long search for the minimal forms.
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

window=$(timeout 20 xdotool search --sync --name '^Kiv Zerarodar$' | head -1) || fail "no main window"
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.2; }
# Exit from the window's keyboard shortcut; fails unless the program (called
# $1) ends within ten seconds. kiv_pid stays set, for its exit status.
quit_kiv() {
    focus "$window"
    xdotool key ctrl+q
    for _ in $(seq 100); do
        kill -0 "$kiv_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$kiv_pid" 2>/dev/null && fail "Exit did not end $1"
    return 0
}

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

# The drawing's part of a screenshot, beside the grid and above the status bar.
drawing() { # screenshot, cropped copy
    local geometry w h
    geometry=$(identify -format '%w %h' "$1")
    read -r w h <<<"$geometry"
    convert "$1" -crop "$((w - 340))x$((h - 60))+335+30" +repage "$2"
}
# Whether two screenshots show the same drawing: only that part counts, so
# that a window greyed while it works, or the start picture still there, does
# not pass for a new formula.
same_drawing() { # screenshot, screenshot
    drawing "$1" "$work/drawing-a.png"
    drawing "$2" "$work/drawing-b.png"
    [[ $(compare -metric AE "$work/drawing-a.png" "$work/drawing-b.png" null: 2>&1 || true) == 0 ]]
}

# Takes screenshots until one shows what is wanted, for up to ten seconds: a
# loaded machine may take a while to paint.
shoot() { # file, what, [a screenshot whose drawing it must differ from]
    local problem=""
    for _ in $(seq 20); do
        import -window "$window" "$1"
        problem=$(shot_problem "$1")
        if [[ -z "$problem" && -n "${3:-}" ]] && same_drawing "$1" "$3"; then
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

# The Karnaugh map draws its loops in colour; nothing before it had any.
focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key r
shoot "$shots/kmap.png" "Karnaugh Map" "$shots/mdnf.png"
saturation=$(convert "$shots/kmap.png" -colorspace HSL -channel G -separate +channel -format '%[fx:maxima]' info:)
awk -v s="$saturation" 'BEGIN { exit !(s > 0.5) }' || fail "Karnaugh Map: no loop in colour (saturation $saturation)"

# Zoomed in to 200 % the map is drawn anew, larger; Actual Size shows its own
# pixels again, exactly.
focus "$window"
for _ in 1 2 3 4 5; do
    xdotool key ctrl+equal
    sleep 0.1
done
shoot "$shots/kmap-200.png" "Karnaugh Map at 200 %" "$shots/kmap.png"
xdotool key ctrl+0
actual=""
for _ in $(seq 20); do
    sleep 0.5
    import -window "$window" "$shots/kmap-100.png"
    same_drawing "$shots/kmap-100.png" "$shots/kmap.png" && actual=yes && break
done
[[ -n "$actual" ]] || fail "Actual Size does not show the map as it was drawn"

# The Zhegalkin polynomial and, below it, the triangle; then the properties.
focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key z
shoot "$shots/anf.png" "Zhegalkin Polynomial" "$shots/kmap.png"
focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key i
shoot "$shots/properties.png" Properties "$shots/anf.png"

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
[[ $(xdotool getwindowname "$window") == "f4.tab - Kiv Zerarodar" ]] || fail "the title does not name the table"

# A failed load: the title names no table and the status bar says why.
printf '4 All 0 1 2\n' >"$work/bad.tab"
focus "$window"
xdotool key ctrl+o
dialog=$(timeout 20 xdotool search --sync --name '^Open Table' | head -1) || fail "no Open Table dialog"
focus "$dialog"
xdotool type --delay 5 "$work/bad.tab"
xdotool key Return
for _ in $(seq 20); do
    [[ $(xdotool getwindowname "$window") == "Kiv Zerarodar" ]] && break
    sleep 0.25
done
[[ $(xdotool getwindowname "$window") == "Kiv Zerarodar" ]] || fail "the title still names a table"
sleep 0.3
import -window "$window" "$shots/failed.png"
geometry=$(identify -format '%w %h' "$shots/failed.png")
read -r w h <<<"$geometry"
d=$(dark "$shots/failed.png" 400 16 4 $((h - 19)))
awk -v d="$d" 'BEGIN { exit !(d > 0.01) }' || fail "the status bar says nothing (dark share $d)"

# How much of a screenshot has the colour the formula dialog shows its
# mistakes in.
error_share() { convert "$1" -fuzz 8% -fill white +opaque 'rgb(176,0,0)' -fill black -opaque 'rgb(176,0,0)' \
    -colorspace Gray -negate -format '%[fx:mean]' info:; }
title_is() { # title; waits up to five seconds for it
    for _ in $(seq 20); do
        [[ $(xdotool getwindowname "$window") == "$1" ]] && return 0
        sleep 0.25
    done
    fail "the title is \"$(xdotool getwindowname "$window")\", not \"$1\""
}

# New from Formula: a mistake shows its message and caret, and OK waits.
focus "$window"
xdotool key ctrl+n
dialog=$(timeout 20 xdotool search --sync --name '^New from Formula$' | head -1) || fail "no New from Formula dialog"
focus "$dialog"
xdotool type --delay 5 'X1 & & X2'
sleep 0.5
import -window "$dialog" "$shots/formula-error.png"
e=$(error_share "$shots/formula-error.png")
awk -v e="$e" 'BEGIN { exit !(e > 0.001) }' || fail "the formula dialog shows no mistake (share $e)"
xdotool key Return
sleep 0.3
xdotool search --name '^New from Formula$' >/dev/null || fail "a formula that does not read was accepted"
xdotool key ctrl+a
xdotool type --delay 5 'X1 & X2 | X3 & X4'
sleep 0.5
import -window "$dialog" "$shots/formula.png"
e=$(error_share "$shots/formula.png")
awk -v e="$e" 'BEGIN { exit !(e < 0.0005) }' || fail "the formula dialog still shows a mistake (share $e)"
xdotool key Return
title_is "Formula: X1 & X2 | X3 & X4 - Kiv Zerarodar"
focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key d
shoot "$shots/formula-dsnf.png" "DSNF of the formula" "$shots/failed.png"

# A double click on the first row toggles its F; DSNF is drawn again.
xdotool mousemove --window "$window" 290 60 click --repeat 2 --delay 80 1
title_is "Formula: X1 & X2 | X3 & X4* - Kiv Zerarodar"
shoot "$shots/edited.png" "DSNF of the edited table" "$shots/formula-dsnf.png"

# Opening another table asks first; Escape cancels and keeps the changes.
focus "$window"
xdotool key ctrl+o
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kiv Zerarodar$' | head -1) || fail "no question before the changes are lost"
sleep 0.3
import -window "$box" "$shots/save-changes.png"
focus "$box"
xdotool key Escape
sleep 0.5
xdotool search --name '^Open Table' >/dev/null && fail "the open dialog came after Cancel"
title_is "Formula: X1 & X2 | X3 & X4* - Kiv Zerarodar"

# Save Table As, under a new name.
focus "$window"
xdotool key ctrl+shift+s
dialog=$(timeout 20 xdotool search --sync --name '^Save Table As' | head -1) || fail "no Save Table As dialog"
focus "$dialog"
xdotool type --delay 5 "$work/saved.tab"
xdotool key Return
title_is "saved.tab - Kiv Zerarodar"
[[ "$(cat "$work/saved.tab")" == $'4 Zeroes\n1 2 4 5 6 8 9 10' ]] ||
    fail "saved.tab holds $(od -c "$work/saved.tab" | head -3)"

# The saved file, opened again through the dialog after another table,
# draws what the edited table drew.
for table in f4.tab saved.tab; do
    focus "$window"
    xdotool key ctrl+o
    dialog=$(timeout 20 xdotool search --sync --name '^Open Table' | head -1) || fail "no Open Table dialog"
    focus "$dialog"
    xdotool type --delay 5 "$work/$table"
    xdotool key Return
    title_is "$table - Kiv Zerarodar"
done
focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key d
shoot "$shots/reopened.png" "DSNF of the saved table"
same_drawing "$shots/edited.png" "$shots/reopened.png" ||
    fail "the saved table, opened again, draws something else"

quit_kiv "the program"
status=0
wait "$kiv_pid" || status=$?
kiv_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"

# A table named on the command line opens at start.
QT_QPA_PLATFORM=xcb "$kiv" "$work/f4.tab" >"$work/kiv2.log" 2>&1 &
kiv_pid=$!
window=$(timeout 20 xdotool search --sync --name '^f4.tab - Kiv Zerarodar$' | head -1) ||
    fail "the table on the command line was not opened"
for _ in $(seq 20); do
    import -window "$window" "$shots/command-line.png"
    awk -v s="$(spread "$shots/command-line.png" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' && break
    sleep 0.5
done
awk -v s="$(spread "$shots/command-line.png" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' ||
    fail "the grid of the command line's table is blank"
# The open file is deleted: the table stays, marked as changed; a table
# written there again is read.
rm "$work/f4.tab"
title_is "f4.tab* - Kiv Zerarodar"
import -window "$window" "$shots/removed.png"
awk -v s="$(spread "$shots/removed.png" 300 200 10 40)" 'BEGIN { exit !(s > 0.05) }' ||
    fail "the grid of the removed table is blank"
sleep 1
printf '3 Ones 1\n' >"$work/f4.tab"
title_is "f4.tab - Kiv Zerarodar"
import -window "$window" "$shots/recreated.png"
quit_kiv "the second program"
kiv_pid=""

# A minimal CNF that takes minutes to prove: a dialog offers to stop the
# search, Escape stops it, and the best form found is drawn.
column=1208008000008410000410008120020140000024024010018002084100090116
ones="8 Ones"
for row in $(seq 0 255); do
    digit=$((16#${column:$((63 - row / 4)):1}))
    ((digit >> (row % 4) & 1)) && ones+=" $row"
done
printf '%s\n' "$ones" >"$work/cyclic.tab"
QT_QPA_PLATFORM=xcb "$kiv" "$work/cyclic.tab" >"$work/kiv3.log" 2>&1 &
kiv_pid=$!
window=$(timeout 20 xdotool search --sync --name '^cyclic.tab - Kiv Zerarodar$' | head -1) ||
    fail "the cyclic table was not opened"
import -window "$window" "$shots/cyclic-loaded.png"
focus "$window"
xdotool key alt+t
sleep 0.3
xdotool key c
search=$(timeout 20 xdotool search --sync --onlyvisible --name '^Searching for the Minimal Forms$' | head -1) ||
    fail "no dialog to stop a long search"
sleep 1.2
import -window "$search" "$shots/search.png"
focus "$search"
xdotool key Escape
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Searching for the Minimal Forms$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Searching for the Minimal Forms$' >/dev/null && fail "Escape did not stop the search"
shoot "$shots/stopped.png" "the minimal CNF found before the stop" "$shots/cyclic-loaded.png"
quit_kiv "the third program"
kiv_pid=""
echo "real window: 1 passed, 0 failed"
