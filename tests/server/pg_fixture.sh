#!/usr/bin/env bash
# Starts (start DIR) or stops (stop DIR) a throw-away PostgreSQL for the server tests: initdb in a
# fresh temp folder, listening on a free 127.0.0.1 port, its socket in that folder. As root it runs
# as the postgres user. DIR/url receives the connection address. PG_FIXTURE_OPTS replaces the
# durability settings (tests: no fsync at all).
set -euo pipefail
cmd=$1
dir=$2
mkdir -p "$dir"
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); fi

case "$cmd" in
start)
  if [ -f "$dir/tmp" ] && [ -d "$(cat "$dir/tmp")" ]; then "$0" stop "$dir" || true; fi
  tmp=$(mktemp -d /tmp/partyserver-pg-XXXXXX)
  echo "$tmp" > "$dir/tmp"
  chmod 755 "$tmp"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$tmp"; fi
  "${as_pg[@]}" "$bin/initdb" -D "$tmp/data" -U postgres -A trust -N >"$tmp/initdb.log" 2>&1 || {
    cat "$tmp/initdb.log"; exit 1; }
  opts=${PG_FIXTURE_OPTS:--c fsync=off -c synchronous_commit=off}
  for attempt in $(seq 1 20); do
    port=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
    if "${as_pg[@]}" "$bin/pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w -t 30 \
         -o "-p $port -k $tmp -c listen_addresses=127.0.0.1 -c max_connections=200 $opts" \
         start >/dev/null 2>&1; then
      echo "postgres://postgres@127.0.0.1:$port/postgres" > "$dir/url"
      exit 0
    fi
  done
  cat "$tmp/server.log" || true
  echo "could not start PostgreSQL" >&2
  exit 1
  ;;
stop)
  if [ -f "$dir/tmp" ]; then
    tmp=$(cat "$dir/tmp")
    if [ -d "$tmp/data" ]; then "${as_pg[@]}" "$bin/pg_ctl" -D "$tmp/data" -m immediate -w stop >/dev/null 2>&1 || true; fi
    case "$tmp" in /tmp/partyserver-pg-*) rm -rf "$tmp" ;; esac
    rm -f "$dir/tmp" "$dir/url"
  fi
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
