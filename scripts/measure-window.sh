#!/usr/bin/env bash
# Measures the Standalone's window under a virtual X server of its own: the process's resident
# memory with a fresh window at 100 %, after choosing 200 % from the window's menu and after going
# back to 100 %, and its wake-ups a second (voluntary context switches of all its threads) while
# it idles at 100 % and at 200 %. docs/WINDOW.md keeps the results.
# usage: scripts/measure-window.sh [STANDALONE]   (default: the dev build's)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

standalone=${1:-build/dev/source/plugin/ZP44_artefacts/RelWithDebInfo/Standalone/ZP44}

if ! command -v xdotool > /dev/null; then
    echo "measure-window.sh needs xdotool (scripts/packages/tools.txt)" >&2
    exit 1
fi

if [[ -z "${ZP44_MEASURING_WINDOW:-}" ]]; then
    # Tall enough for the whole window at 200 %, title bar included.
    ZP44_MEASURING_WINDOW=1 exec xvfb-run -a -s "-screen 0 1600x1600x24" "$0" "$standalone"
fi

settleSeconds=3
idleSeconds=10

# A home of its own, so the window opens at 100 % whatever was chosen before.
home=$(mktemp -d)
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT

residentKb() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
# Of which the embedded pictures read from the library's file, and the memory allocated.
residentParts() { awk '/^RssFile/ { file = $2 } /^RssAnon/ { anon = $2 } END { printf "%d MB from files, %d MB allocated", file / 1024, anon / 1024 }' "/proc/$pid/status"; }
peakKb() { awk '/^VmHWM/ { print $2 }' "/proc/$pid/status"; }
wakeups() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { print sum }'; }
threadWakeups() { for task in /proc/"$pid"/task/*; do echo "$(tr " " _ < "$task/comm") $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")"; done; }

# Prints the process's wake-ups a second while it idles; leaves each thread's in byThread.
wakeupsPerSecond()
{
    local before threadsBefore
    before=$(wakeups)
    threadsBefore=$(threadWakeups)
    sleep "$idleSeconds"
    byThread=$(join <(echo "$threadsBefore" | sort) <(threadWakeups | sort) | awk -v s="$idleSeconds" '{ printf "  %s: %d\n", $1, ($3 - $2) / s }')
    echo $((($(wakeups) - before) / idleSeconds))
}

# The window's menu (a right-click on the bare panel) lists 100 % to 200 % in steps of 25;
# the nth Down key picks the nth of them.
chooseScale()
{
    local height
    height=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split ($2, size, "x"); print size[2] }')
    xdotool mousemove --window "$window" 20 $((height - 40)) click 3
    sleep 0.5
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    sleep "$settleSeconds"
}

# Drags the Amount knob, which lies in the middle of the window's lower half, up to its top and
# down to its bottom, a few frames a step, so that each step shows frames not drawn before.
turnAmountThroughItsRange()
{
    local geometry width height
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    width=${geometry%x*}
    height=${geometry#*x}
    xdotool mousemove --window "$window" $((width / 2)) $((height * 73 / 100)) mousedown 1
    for step in $(seq 60); do xdotool mousemove_relative -- 0 -10; sleep 0.02; done
    for step in $(seq 120); do xdotool mousemove_relative -- 0 10; sleep 0.02; done
    xdotool mouseup 1
    sleep "$settleSeconds"
}

HOME=$home "$standalone" >/dev/null 2>&1 &
pid=$!
window=$(xdotool search --sync --pid "$pid" --name ZP44 | head -1)
sleep "$settleSeconds"

fresh=$(residentKb)
freshParts=$(residentParts)
wakeupsPerSecond > "$home/rate"
idleAtOne=$(cat "$home/rate")
idleAtOneByThread=$byThread
chooseScale 5
atTwo=$(residentKb)
atTwoParts=$(residentParts)
idleAtTwo=$(wakeupsPerSecond)
turnAmountThroughItsRange
turned=$(residentKb)
turnedParts=$(residentParts)
chooseScale 1
back=$(residentKb)
backParts=$(residentParts)

echo "resident, fresh window at 100 %:    $((fresh / 1024)) MB; $freshParts"
echo "resident at 200 %:                  $((atTwo / 1024)) MB ($(((atTwo - fresh) / 1024)) MB above); $atTwoParts"
echo "resident at 200 %, Amount turned:   $((turned / 1024)) MB ($(((turned - fresh) / 1024)) MB above); $turnedParts"
echo "resident back at 100 %:             $((back / 1024)) MB ($(((back - fresh) / 1024)) MB above the fresh window); $backParts"
echo "resident at most:                   $(($(peakKb) / 1024)) MB"
echo "wake-ups a second, idle at 100 %:   $idleAtOne"
echo "wake-ups a second, idle at 200 %:   $idleAtTwo"
echo "wake-ups a second by thread, idle at 100 %:"
echo "$idleAtOneByThread"
