#!/usr/bin/env bash
# Hears a drill as a learner would: Lexmira runs under Xvfb against a private
# PulseAudio server (see with_private_pulseaudio.sh), the 开始 button is
# clicked, the null sink's monitor is recorded, and the window is closed
# through 文件 ▸ 关闭. Every tick's word must be in the recording: the
# position saved at closing tells how many ticks there were.
#   hear_a_drill.sh LEXMIRA WORDS_MDB LEXMIRA_MDB COUNT_SOUNDS SPEECH_MODULE \
#                   MODULE_FROM_PROGRAM
# The program runs from a copy of the build's layout: the speech module lies
# at MODULE_FROM_PROGRAM relative to the program's folder.
set -euo pipefail
lexmira=$1 words=$2 mdb_tool=$3 count_sounds=$4 module=$5 module_from_program=$6

readonly RATE=16000
readonly INTERVAL_MS=2000
readonly RECORD_SECONDS=9
readonly CLIENT_HEIGHT=223   # top bar, display panel and status bar
readonly BSTART_X=413 BSTART_Y=20  # the button's middle, in the top bar
readonly SCREEN=1024x480x24
readonly DISPLAY_WAIT_TENTHS=100  # 10 s for the X server to come up
readonly WINDOW_WAIT_TENTHS=300   # 30 s for the window, on a loaded machine
# Displays are drawn from numbers that desktops, xvfb-run (99 up) and
# servers that take the first free one (0 up) leave alone.
readonly DISPLAY_FIRST=1000 DISPLAY_SPAN=30000 DISPLAY_TRIES=10

for tool in Xvfb xdotool parec; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

scratch=$(mktemp -d)
x_server= x_display=
cleanup() {
  if [ -n "$x_server" ]; then kill "$x_server" 2>/dev/null || true; wait "$x_server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
work=$scratch/bin
mkdir -p "$work" "$(dirname "$work/$module_from_program")"
cp "$lexmira" "$work/lexmira"
cp "$module" "$work/$module_from_program"
cp "$words" "$work/words.mdb"
"$mdb_tool" build-settings "$work/set.mdb"
"$mdb_tool" set "$work/set.mdb" main time "$INTERVAL_MS"

cat >"$work/drive.sh" <<DRIVE
set -euo pipefail
cd "$work"
QT_QPA_PLATFORM=xcb ./lexmira 2>lexmira.log &
app=\$!
for _ in \$(seq $WINDOW_WAIT_TENTHS); do
  window=\$(xdotool search --name '^Lexmira\$' 2>/dev/null | head -n 1) && [ -n "\$window" ] && break
  sleep 0.1
done
if [ -z "\$window" ]; then
  kill -0 \$app 2>/dev/null && state="still running" || state="gone"
  xdotool getdisplaygeometry >/dev/null 2>&1 && server="answers" || server="does not answer"
  echo "FAIL: no Lexmira window on \$DISPLAY (the program is \$state, the X server \$server); it said:"
  cat lexmira.log
  exit 1
fi
sleep 1
eval "\$(xdotool getwindowgeometry --shell "\$window")"
menu_height=\$((HEIGHT - $CLIENT_HEIGHT))
parec --device="\$PULSE_SINK.monitor" --format=s16le --rate=$RATE --channels=1 >recording.raw &
recorder=\$!
xdotool mousemove \$((X + $BSTART_X)) \$((Y + menu_height + $BSTART_Y)) click 1
sleep $RECORD_SECONDS
xdotool mousemove \$((X + 300)) \$((Y + menu_height + 100)) key alt+f
sleep 0.5
xdotool key c
for _ in \$(seq 100); do kill -0 \$app 2>/dev/null || break; sleep 0.1; done
kill \$recorder
if kill -0 \$app 2>/dev/null; then echo "FAIL: 文件 ▸ 关闭 did not close the window"; kill \$app; exit 1; fi
DRIVE
# An X server of this run's own. Xvfb claims its display through the lock
# file /tmp/.X<n>-lock before it opens a socket, and leaves a display that
# another server holds alone; it is ours once that lock names it and a
# client gets through. Letting the server pick the first free display
# (-displayfd) is no good here: it takes no lock file, so a server started
# on the same number by anyone else cuts ours off.
start_x_server() {
  local number
  for _ in $(seq "$DISPLAY_TRIES"); do
    number=$((DISPLAY_FIRST + RANDOM % DISPLAY_SPAN))
    # -noreset: the check below is the server's first client, and a server
    # that resets when its last client leaves turns the program away.
    Xvfb ":$number" -screen 0 "$SCREEN" -nolisten tcp -noreset 2>"$scratch/xvfb.log" &
    x_server=$!
    for _ in $(seq "$DISPLAY_WAIT_TENTHS"); do
      kill -0 "$x_server" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" = "$x_server" ] &&
         DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
        x_display=:$number
        return 0
      fi
      sleep 0.1
    done
    kill "$x_server" 2>/dev/null || true
    wait "$x_server" 2>/dev/null || true
    x_server=
  done
  return 1
}
if ! start_x_server; then
  echo "FAIL: Xvfb did not start on any of $DISPLAY_TRIES displays; it said:"
  cat "$scratch/xvfb.log"
  exit 1
fi
DISPLAY=$x_display bash "$work/drive.sh"

# The first row's id is 1, so the saved position counts the ticks.
position=$("$mdb_tool" export "$work/set.mdb" main | tail -n 1 | awk -F, '{print $3}' | tr -d '"')
ticks=$((position - 1))
"$count_sounds" "$RATE" <"$work/recording.raw" >"$work/sounds.txt"
sounds=$(wc -l <"$work/sounds.txt")
echo "ticks: $ticks, sounds heard (start, length in seconds):"
cat "$work/sounds.txt"
if [ "$ticks" -lt 3 ]; then
  echo "FAIL: the drill ticked $ticks times; the program said:"
  cat "$work/lexmira.log"
  exit 1
fi
if [ "$sounds" -ne "$ticks" ]; then echo "FAIL: $ticks ticks, $sounds words heard"; exit 1; fi
while read -r _ length; do
  if awk -v l="$length" 'BEGIN { exit !(l < 0.2 || l > 2.0) }'; then
    echo "FAIL: a word lasting $length s"; exit 1
  fi
done <"$work/sounds.txt"
echo "PASS: every tick's word was heard"
