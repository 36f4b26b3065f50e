#!/usr/bin/env bash
# Fails when an ELF executable among the given files, or directly inside the
# given folders, carries a runpath with an empty or relative entry: the loader
# resolves such an entry against the working directory, so a library lying
# there would be loaded into the program. Entries from $ORIGIN are relative
# to the program's own folder and are allowed.
set -euo pipefail

problems=0
checked=0

# The entries of `list`, one a line, empty ones included.
entries() {
  local rest=$1:
  while [ -n "$rest" ]; do
    printf '%s\n' "${rest%%:*}"
    rest=${rest#*:}
  done
}

check() {
  local file=$1 list entry faults empty
  [ -f "$file" ] && [ -x "$file" ] && [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    return 0
  checked=$((checked + 1))
  while read -r list; do
    faults="" empty=""
    while IFS= read -r entry; do
      case $entry in
        "") empty="; empty entry" ;;
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) faults+="; relative entry '$entry'" ;;
      esac
    done < <(entries "$list")
    faults=$empty$faults
    if [ -n "$faults" ]; then
      echo "FAIL: $file: runpath [$list]${faults}" >&2
      problems=$((problems + 1))
    fi
  done < <(readelf -d "$file" | sed -nE 's/.*\((RPATH|RUNPATH)\).*\[(.*)\]$/\2/p')
}

for target in "$@"; do
  if [ -d "$target" ]; then
    for file in "$target"/*; do check "$file"; done
  else
    check "$target"
  fi
done
[ "$checked" -gt 0 ] || { echo "FAIL: no executable found in: $*" >&2; exit 1; }
[ "$problems" = 0 ] || exit 1
echo "$checked executables, no empty or relative runpath entry"
