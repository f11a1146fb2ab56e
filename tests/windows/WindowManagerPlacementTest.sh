#!/usr/bin/env bash
# Starts the real program under Xvfb with the openbox window manager and checks, from the frames
# the window manager drew, that the about, main and error windows stand where they should: the
# about and main windows centred, the error window centred across and 150 twips below the middle;
# then that a right-click and Shift+F10 open a preview box's menu, and Ctrl+S saves what it made.
#   WindowManagerPlacementTest.sh PROGRAM
set -eu
program=$1
tolerance=2
skip=77

for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Runs a check every 50 ms until it succeeds or the seconds are over.
poll() {
    local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.05
    done
}

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pids+=($xvfb)
display_or_exit() { [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null; }
poll 10 display_or_exit || true
if [ ! -s "$work/display" ]; then
    echo "SKIP: Xvfb cannot start here:"
    cat "$work/xvfb.log"
    exit $skip
fi
export DISPLAY=:$(head -n 1 "$work/display")
# A loaded machine may take a while before the display answers its first client.
display_answers() { xwininfo -root >/dev/null 2>&1; }
poll 20 display_answers || { echo "FAIL: the display does not answer"; cat "$work/xvfb.log"; exit 1; }
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')

export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    poll 10 wm_running && break
    [ "$attempt" -lt 3 ] || { echo "FAIL: openbox did not start"; cat "$work/openbox.log"; exit 1; }
done

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)

# The one viewable window whose caption matches, into $window.
find_window() {
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# The frame of $window as the window manager draws it, from the inside's place and the frame's
# extents (left, right, top, bottom), into inside_x inside_y frame_x frame_y frame_width frame_height.
read_frame() {
    local extents info
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || return 1
    local left=${BASH_REMATCH[1]} right=${BASH_REMATCH[2]} top=${BASH_REMATCH[3]} bottom=${BASH_REMATCH[4]}
    info=$(xwininfo -id "$window" 2>/dev/null) || return 1
    inside_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    inside_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    local width height
    width=$(awk '/Width:/ {print $2}' <<<"$info")
    height=$(awk '/Height:/ {print $2}' <<<"$info")
    frame_x=$((inside_x - left))
    frame_y=$((inside_y - top))
    frame_width=$((width + left + right))
    frame_height=$((height + top + bottom))
}

# Whether the frame's centre is within the tolerance of the screen's centre moved down by $2
# pixels; sets offset_x and offset_y, the frame centre's distance from that point.
centred() {
    find_window "$1" && read_frame || return 1
    seen=1
    offset_x=$(awk -v f="$frame_x" -v w="$frame_width" -v s="$screen_width" 'BEGIN {print f + w / 2 - s / 2}')
    offset_y=$(awk -v f="$frame_y" -v h="$frame_height" -v s="$screen_height" -v d="$2" \
        'BEGIN {print f + h / 2 - (s / 2 + d)}')
    awk -v x="$offset_x" -v y="$offset_y" -v t="$tolerance" \
        'BEGIN {exit !(x <= t && x >= -t && y <= t && y >= -t)}'
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Ends the run with the program's output when anything failed.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "--- program output"
        cat "$work/program.log"
        exit 1
    fi
    exit 0
}

# Waits for the window to stand in its place, then checks it still does a moment later.
check_place() {
    local label=$1 caption=$2 down=$3
    seen=0
    if poll 5 centred "$caption" "$down" && sleep 0.2 && centred "$caption" "$down"; then
        echo "ok: $label frame ${frame_width}x${frame_height} at $frame_x,$frame_y, centre off by $offset_x,$offset_y"
    elif [ "$seen" -eq 1 ]; then
        fail "$label frame ${frame_width}x${frame_height} at $frame_x,$frame_y, centre off by $offset_x,$offset_y (tolerance $tolerance)"
    else
        fail "no framed window \"$caption\" appeared"
        return 1
    fi
}

# Clicks the about window's picture, which hides it, and waits until it is gone.
click_about_away() {
    find_window "$about" && read_frame && xdotool mousemove $((inside_x + 100)) $((inside_y + 100)) click 1
    gone() { ! find_window "$about"; }
    poll 5 gone || fail "a click did not hide the about window"
}

# Clicks a point of the main window's inside, given in twips.
click_main() {
    xdotool mousemove $((main_x + $1 / 15)) $((main_y + $2 / 15)) click 1
}

about='^Version 1\.1  January 1997$'
check_place "about window at start" "$about" 0 && click_about_away

check_place "main window" '^Tarvenna$' 0 || finish
main_x=$inside_x
main_y=$inside_y

# "About" (Command13) shows the about window again.
click_main $((7800 + 1335 / 2)) $((6000 + 255 / 2))
check_place "about window from About" "$about" 0 && click_about_away

# A count of 0 in A's "# of Values" (Text3) refused by A's "Sine" (Command7) opens the error window.
click_main $((480 + 855 / 2)) $((3360 + 285 / 2))
xdotool key ctrl+a type 0
click_main $((120 + 1215 / 2)) $((4920 + 495 / 2))
check_place "error window" '^ERROR!$' 10 || finish
# Its "OK" (Command1) closes it, so it covers none of the main window's controls.
xdotool mousemove $((inside_x + (2760 + 1215 / 2) / 15)) $((inside_y + (1320 + 495 / 2) / 15)) click 1
error_gone() { ! find_window '^ERROR!$'; }
poll 5 error_gone || fail "OK did not close the error window"

# The program's windows shown now, menus included.
shown_windows() { xdotool search --onlyvisible --class tarvenna 2>/dev/null | wc -l; }
menu_shown() { [ "$(shown_windows)" -gt "$before" ]; }
menu_gone() { [ "$(shown_windows)" -le "$before" ]; }

# A right-click on A's preview box (Picture1) opens its menu; Down and Return choose "Cosine".
click_main $((480 + 855 / 2)) $((3360 + 285 / 2))
xdotool key ctrl+a type 256
before=$(shown_windows)
xdotool mousemove $((main_x + (120 + 2655 / 2) / 15)) $((main_y + (120 + 1815 / 2) / 15)) click 3
if poll 15 menu_shown; then
    echo "ok: a right-click on Picture1 opens its menu"
    xdotool key Down Return
    poll 15 menu_gone || fail "Return did not close the menu"
else
    fail "a right-click on Picture1 opened no menu"
fi
# "A" (Command5), then Ctrl+S saves C through the save dialog: a cosine starts at its maximum.
click_main $((3240 + 735 / 2)) $((2520 + 375 / 2))
xdotool key ctrl+s
if poll 15 find_window '^Save As$'; then
    xdotool type "$work/cosine.txt"
    xdotool key Return
    saved() { [ -s "$work/cosine.txt" ]; }
    poll 15 saved || fail "Ctrl+S wrote no file"
    first=$(head -c 12 "$work/cosine.txt" 2>/dev/null || true)
    [ "$first" = "DC.B  63,  6" ] && echo "ok: Cosine from the menu, saved by Ctrl+S" ||
        fail "the saved file starts \"$first\", not a cosine's \"DC.B  63,  6\""
else
    fail "Ctrl+S opened no save dialog"
fi
# Shift+F10 opens the menu of the box under the pointer, C's (Picture2); Escape closes it.
xdotool mousemove $((main_x + (3240 + 2655 / 2) / 15)) $((main_y + (120 + 1815 / 2) / 15))
before=$(shown_windows)
xdotool key shift+F10
if poll 15 menu_shown; then
    echo "ok: Shift+F10 opens the menu of Picture2"
    xdotool key Escape
else
    fail "Shift+F10 over Picture2 opened no menu"
fi
finish
