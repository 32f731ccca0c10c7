#!/usr/bin/env bash
# restart_hour.sh - a long headless run that restarts Level_1 every second, timed in buckets.
#
# The game plays Level_1 headless for MINUTES minutes of game time (default 60); every second it
# starts the run (Up) and half a second later restarts the level (Space). A report is written every
# BUCKET minutes (default 10); their write times give the wall time each bucket took. Steady
# reloads spend the same wall time per game second in the last bucket as in the first.
#
# Usage: bench/restart_hour.sh [-b build/castledash] [-m MINUTES] [-k BUCKET_MINUTES] [-c CPU]
set -eu
BIN=build/castledash; MINUTES=60; BUCKET=10; CPU=""
while getopts ":b:m:k:c:h" o; do
  case $o in
    b) BIN=$OPTARG;; m) MINUTES=$OPTARG;; k) BUCKET=$OPTARG;; c) CPU=$OPTARG;;
    h) sed -n '2,/^set -eu/p' "$0" | sed -e '/^set -eu/d' -e 's/^# \{0,1\}//'; exit 0;;
    *) echo "restart_hour: bad option" >&2; exit 2;;
  esac
done
[ -x "$BIN" ] || { echo "restart_hour: no game binary at $BIN (make build)" >&2; exit 2; }
WORK=$(mktemp -d /tmp/restart_hour.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
SECONDS_TOTAL=$((MINUTES * 60)); STEP=$((BUCKET * 60))
{
  echo "# Level_1: start, restart half a second later, every second for $SECONDS_TOTAL s"
  for ((t = 0; t < SECONDS_TOTAL; t++)); do
    echo "$t.2 key Up down"; echo "$t.25 key Up up"
    echo "$t.7 key Space down"; echo "$t.75 key Space up"
  done
  echo "0.001 report $WORK/r_0.json"
  for ((t = STEP; t <= SECONDS_TOTAL; t += STEP)); do echo "$((t - 1)).9 report $WORK/r_$t.json"; done
} | sort -n -k1,1 >"$WORK/script.txt"
PIN=(); [ -n "$CPU" ] && PIN=(taskset -c "$CPU")
# Half a minute past the last report (~0.1 s of wall time), so the process is still there to be
# sampled when the poll below sees that report.
"${PIN[@]}" "$BIN" --headless --seed 1 --data-dir "$WORK/data" --scene Level_1 --seconds "$((SECONDS_TOTAL + 30))" \
  --script "$WORK/script.txt" >"$WORK/log.txt" 2>&1 &
PID=$!
# The resident size and the CPU time used as each report appears (sampled every 20 ms); CPU time
# is the steadier figure on a shared machine.
CLK=$(getconf CLK_TCK)
cpu_ms() { awk -v hz="$CLK" '{sub(/.*\) /, ""); printf "%d", ($12 + $13) * 1000 / hz}' /proc/$PID/stat 2>/dev/null || echo 0; }
declare -A RSS_AT=() CPU_AT=()
while [ ! -e "$WORK/r_0.json" ] && kill -0 "$PID" 2>/dev/null; do sleep 0.005; done
CPU_AT[0]=$(cpu_ms)
for ((t = STEP; t <= SECONDS_TOTAL; t += STEP)); do
  while [ ! -e "$WORK/r_$t.json" ] && kill -0 "$PID" 2>/dev/null; do sleep 0.02; done
  RSS_AT[$t]=$(awk '/^VmRSS:/{printf "%.1f", $2/1024}' /proc/$PID/status 2>/dev/null || echo NA)
  CPU_AT[$t]=$(cpu_ms)
done
wait "$PID" || { echo "restart_hour: the game failed:"; tail -5 "$WORK/log.txt"; exit 1; } >&2
echo "game: $SECONDS_TOTAL s of Level_1, restarted every second"
prev=$(stat -c %.9Y "$WORK/r_0.json")
for ((t = STEP; t <= SECONDS_TOTAL; t += STEP)); do
  now=$(stat -c %.9Y "$WORK/r_$t.json")
  awk -v a="$prev" -v b="$now" -v s="$STEP" -v t="$t" -v m="${RSS_AT[$t]:-NA}" \
    -v c="$(( ${CPU_AT[$t]:-0} - ${CPU_AT[$((t - STEP))]:-0} ))" \
    'BEGIN{printf "minutes %3d-%3d: %.3f ms wall and %.3f ms CPU per game second, RSS %s MiB at its end\n", (t-s)/60, t/60, (b-a)*1000/s, c/s, m}'
  prev=$now
done
