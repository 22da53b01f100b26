#!/usr/bin/env bash
# Installs what is missing, builds the optimised program, the demo content and the stand-in
# servers, starts the servers on 127.0.0.1 on free ports, runs the program against them and
# stops them when the program ends. Arguments are passed to the program (try --help), except one:
#   --client-ini FILE  play against the servers FILE names instead; no local servers start.
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects between clones of the repository in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

# Standard output is the program's alone: what the build says goes to standard error.
{
  bash scripts/bootstrap.sh
  cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/run -j "$(nproc)" --target ravlin ravlin-server demo_content 2>&1 |
    bash scripts/build-progress.sh
} >&2

program_args=()
client_ini=""
needs_servers=1
while [ $# -gt 0 ]; do
  if [ "$1" = "--client-ini" ] && [ $# -ge 2 ]; then
    client_ini=$2
    shift 2
    continue
  fi
  case "$1" in
    --help | -h) needs_servers=0 ;;
  esac
  program_args+=("$1")
  shift
done

if [ -n "$client_ini" ]; then
  exec build/run/ravlin --client-ini "$client_ini" "${program_args[@]}"
fi
# Help and a mistyped option need no servers: the program answers them before it reads anything.
if [ "$needs_servers" = 0 ]; then
  exec build/run/ravlin "${program_args[@]}"
fi
build/run/ravlin --check-options "${program_args[@]}" || exit $?

# Each run has servers of its own on ports the system picks, and a "client.ini" naming them, so
# that runs side by side, or another program on the default port, do not get in each other's
# way. The servers' log goes to a file of the run, so that it does not mix with the program's;
# the last run to end leaves its log in build/run/ravlin-server.log.
run_folder=$(mktemp -d "${TMPDIR:-/tmp}/ravlin-run.XXXXXX")
server_log="$run_folder/ravlin-server.log"
coproc SERVER {
  exec build/run/ravlin-server --port 0 --client-ini "$run_folder/client.ini" 2>"$server_log"
}
server_pid=$SERVER_PID
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  mv -f "$server_log" build/run/ravlin-server.log 2>/dev/null || true
  rm -rf "$run_folder"
}
trap stop_server EXIT
if ! read -r -t 30 -u "${SERVER[0]}" ready || [ "${ready%% *}" != "ready" ]; then
  echo "run: the stand-in servers did not start; see $server_log:" >&2
  cat "$server_log" >&2
  exit 1
fi
echo "run: the stand-in servers are up, HTTP on 127.0.0.1:${ready#ready } (their log:" \
  "build/run/ravlin-server.log when the run ends)" >&2

status=0
build/run/ravlin --client-ini "$run_folder/client.ini" "${program_args[@]}" || status=$?
exit "$status"
