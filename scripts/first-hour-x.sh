#!/usr/bin/env bash
# A newcomer's first hour on a real X display, driven by the keyboard as a
# user would: a fresh home, the first start's questions each answered with
# Enter, File > New > Frame (Alt+1), the New Frame dialog filled where it
# says a value is missing, Tools > Check Logic, File > Save As, quit, and a
# start on the saved frame that asks nothing. A screenshot of every step
# goes to the shots folder; the script fails where a step does not come.
#
#   scripts/first-hour-x.sh DISPLAY_NUMBER [PROGRAM] [SHOTS_FOLDER] [WIDTHxHEIGHT]
#
# Without a running X server on the display, one is started (Xvfb with
# openbox, of the size given, 1600x1000 unless told) and stopped at the end.
set -uo pipefail

display=":${1:?display number}"
program="$(realpath "${2:-build/test/druxw}")"
shots="${3:-$(mktemp -d)}"
size="${4:-1600x1000}"
mkdir -p "$shots"
export DISPLAY="$display"

started=()
cleanup() {
    [[ -n "${app:-}" ]] && kill "$app" 2>/dev/null
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
}
trap cleanup EXIT

if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 "${size}x24" >/dev/null 2>&1 &
    started+=($!)
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
    openbox >/dev/null 2>&1 &
    started+=($!)
    sleep 1
fi
read -r screenW screenH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

home="$(mktemp -d)"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
# The session's own runtime folder: a program of another session of the
# same user on this machine is not the one a start hands its file to.
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

step=0
fail() { echo "FAILED: $*" >&2; shot "failed"; exit 1; }
shot() {
    step=$((step + 1))
    local file
    file="$shots/$(printf '%02d' "$step")-$1.png"
    import -display "$display" -window root "$file"
    echo "shot $file"
}
active() { xdotool getactivewindow getwindowname 2>/dev/null; }
# Waits until the active window's title matches a pattern.
wait_active() {
    local pattern="$1" tries="${2:-60}"
    for _ in $(seq "$tries"); do
        [[ "$(active)" =~ $pattern ]] && return 0
        sleep 0.5
    done
    return 1
}
# The active window lies inside the screen.
inside_screen() {
    local id x y w h
    id="$(xdotool getactivewindow)"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    ((x >= 0 && y >= 0 && x + w <= screenW && y + h <= screenH)) ||
        fail "window '$(active)' at ${x},${y} ${w}x${h} leaves the ${screenW}x${screenH} screen"
}
main_title='^DRUX'
config="$XDG_DATA_HOME/DruxDemo/default.kuc"

# 1. The first start: every question answered with Enter.
"$program" >"$shots/program.log" 2>&1 &
app=$!
wait_active '.' 60 || fail "no window"
for n in $(seq 12); do
    sleep 1.5
    title="$(active)"
    if [[ "$title" =~ $main_title && -s "$config" ]]; then break; fi
    shot "first-start-$n"
    echo "question: $title"
    inside_screen
    xdotool key Return
done
[[ -s "$config" ]] || fail "no configuration written"
grep -qi '\.kdc' "$config" && grep -qi '\.kmc' "$config" || fail "the configuration names no default files"
shot "main-window"

# 2. File > New > Frame: the dialog fits the screen; OK names what is
# missing and puts the cursor there.
xdotool key alt+1
wait_active 'New Frame' 40 || fail "no New Frame dialog"
shot "new-frame"
inside_screen
for n in $(seq 12); do
    xdotool key Return
    sleep 1
    title="$(active)"
    [[ "$title" =~ $main_title ]] && break
    if [[ ! "$title" =~ 'New Frame' ]]; then
        shot "new-frame-says-$n"
        xdotool key Return
        sleep 0.5
        wait_active 'New Frame' 10 || fail "the dialog is gone after its message"
        xdotool key ctrl+a
        xdotool type --delay 50 "8000"
    fi
done
wait_active "$main_title" 20 || fail "no frame made"
sleep 1
shot "frame"

# 3. Tools > Check Logic (the menu's first item).
xdotool key alt+t
sleep 0.5
xdotool key Return
sleep 2
shot "check-logic"

# 4. File > Save As: a name typed in the file dialog.
frame="$home/first-frame.kpf"
xdotool key ctrl+shift+s
sleep 1
shot "save-as"
xdotool key ctrl+a
xdotool type --delay 30 "$frame"
xdotool key Return
sleep 2
[[ -s "$frame" ]] || fail "no file saved at $frame"
shot "saved"

# 5. Quit; the program ends.
xdotool key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$app" 2>/dev/null; then
    shot "quit-asks"
    fail "the program did not quit"
fi
app=

# 6. A start on the saved frame asks nothing.
"$program" "$frame" >>"$shots/program.log" 2>&1 &
app=$!
wait_active "$main_title" 60 || fail "no main window on restart: $(active)"
sleep 2
title="$(active)"
shot "restart"
[[ "$title" =~ $main_title ]] || fail "the restart asks: $title"
[[ "$title" == *first-frame* ]] || fail "the restart shows no frame: $title"
xdotool key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.5; done
app=
echo "the first hour passed; screenshots in $shots"
