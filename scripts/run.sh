#!/usr/bin/env bash
# Installs what is missing, builds the optimised program, the demo content and the stand-in
# servers, starts the servers on 127.0.0.1, runs the program against them and stops them when
# the program ends. Arguments are passed to the program (try --help), except one:
#   --client-ini FILE  play against the servers FILE names instead; no local servers start.
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects between clones of the repository in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/bootstrap.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j "$(nproc)" --target ravlin ravlin-server demo_content

program_args=()
client_ini=""
while [ $# -gt 0 ]; do
  if [ "$1" = "--client-ini" ] && [ $# -ge 2 ]; then
    client_ini=$2
    shift 2
  else
    program_args+=("$1")
    shift
  fi
done

if [ -n "$client_ini" ]; then
  exec build/run/ravlin --client-ini "$client_ini" "${program_args[@]}"
fi

# The servers' log goes to a file, so that it does not mix with the program's.
server_log=build/run/ravlin-server.log
coproc SERVER { exec build/run/ravlin-server 2>"$server_log"; }
server_pid=$SERVER_PID
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT
if ! read -r -t 30 -u "${SERVER[0]}" ready || [ "${ready%% *}" != "ready" ]; then
  echo "run: the stand-in servers did not start; see $server_log:" >&2
  cat "$server_log" >&2
  exit 1
fi
echo "run: the stand-in servers are up (their log: $server_log)" >&2

status=0
build/run/ravlin "${program_args[@]}" || status=$?
exit "$status"
