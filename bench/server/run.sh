#!/usr/bin/env bash
# The backend's load figures: server_load over SQLite and over a throw-away PostgreSQL (fsync on,
# commits flushed in the background, the same promise as SQLite's WAL at synchronous=NORMAL), with
# the weekly board's shared answer off and on.
#   bench/server/run.sh [BUILD_DIR] [-- server_load options]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
shift || true
[ "${1:-}" = "--" ] && shift
load="$build/bench/server/server_load"
[ -x "$load" ] || { echo "build the server_load target in $build first"; exit 1; }
scratch=$(mktemp -d)
trap 'tests/server/pg_fixture.sh stop "$scratch/pg" >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
PG_FIXTURE_OPTS="-c synchronous_commit=off" tests/server/pg_fixture.sh start "$scratch/pg"
url=$(cat "$scratch/pg/url")
postmaster=$(head -1 "$(cat "$scratch/pg/tmp")/data/postmaster.pid")
for cache in 0 1000; do
  "$load" --data-dir "$scratch/sqlite-$cache" --board-cache-ms "$cache" "$@"
  "$load" --data-dir "$scratch/pg-$cache" --db "$url" --db-pid "$postmaster" --board-cache-ms "$cache" "$@"
done
