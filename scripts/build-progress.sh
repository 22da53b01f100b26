#!/usr/bin/env bash
# Reads a build's output (ninja's, through cmake) and shows its steps as one line that counts up
# ("build: 212/940"), on a terminal rewritten in place and elsewhere (a log) written at every
# tenth of the steps; what a step says besides its count (a warning, an error) is shown in full.
# Ninja's look at the source folders before the build proper counts steps of its own, which
# would read as a build of two steps: it is not shown. The shell reads its input a line at a
# time, so each count is shown as ninja makes it (awk would wait for a block of its input).
set -uo pipefail
terminal=0 shown=0 last_tenth=-1
[ -t 1 ] && terminal=1
step='^\[([0-9]+)/([0-9]+)\] (.*)$'
while IFS= read -r line; do
  if [[ $line =~ $step ]]; then
    finished=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    case ${BASH_REMATCH[3]} in
      "Re-checking globbed directories"* | "Re-running CMake"*) continue ;;
    esac
    if [ "$terminal" = 1 ]; then
      printf '\rbuild: %d/%d' "$finished" "$total"
      shown=1
    else
      tenth=$((finished * 10 / total))
      if [ "$tenth" != "$last_tenth" ]; then
        printf 'build: %d/%d\n' "$finished" "$total"
        last_tenth=$tenth
      fi
    fi
    continue
  fi
  if [ "$shown" = 1 ]; then
    printf '\n'
    shown=0
  fi
  printf '%s\n' "$line"
done
if [ "$shown" = 1 ]; then
  printf '\n'
fi
