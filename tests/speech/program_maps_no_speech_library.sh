#!/usr/bin/env bash
# The program starts without the speech libraries: neither it nor anything it
# links needs Flite or PulseAudio, which the speech module brings in when the
# voice first connects. The module itself carries no runpath that could send
# the loader to the working directory.
#   program_maps_no_speech_library.sh PROGRAM SPEECH_MODULE
set -euo pipefail
program=$1 module=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

speech_libraries=$(ldd "$program" | grep -iE 'flite|pulse' || true)
[ -z "$speech_libraries" ] || fail "$program maps speech libraries at start:"$'\n'"$speech_libraries"
readelf -d "$module" | grep -qE 'NEEDED.*libflite' || fail "$module does not link Flite"
readelf -d "$module" | grep -qE 'NEEDED.*libpulse' || fail "$module does not link PulseAudio"
! readelf -d "$module" | grep -qE '\((RUNPATH|RPATH)\)' || fail "$module has a runpath: $(readelf -d "$module" | grep -E 'R(UN)?PATH')"
echo "no speech library at start; the module brings them: ok"
