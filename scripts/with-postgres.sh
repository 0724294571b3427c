#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster on 127.0.0.1: initdb into a temporary
# folder as an unprivileged user, start on a free port, and stop and remove it when the command
# ends, also when it fails or is interrupted. The command finds the server in SIQ_TEST_PG_URL
# and pg_ctl for this cluster in SIQ_TEST_PG_CTL.
#   scripts/with-postgres.sh COMMAND [ARG...]
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server binaries not found (scripts/install-deps.sh)" >&2; exit 1; }

# The server refuses to run as root: a system user of its own owns the cluster.
runas=()
if [ "$(id -u)" = 0 ]; then
    user=postgres
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    runas=(runuser -u "$user" --)
fi

dir=$(mktemp -d /tmp/siq-pg.XXXXXX)
chmod 755 "$dir"
[ ${#runas[@]} -gt 0 ] && chown "$user" "$dir"

free_port() {
    local port
    for _ in $(seq 200); do
        port=$((20000 + RANDOM % 30000))
        (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null || { echo "$port"; return; }
    done
    echo "no free port found" >&2
    return 1
}

cleanup() {
    "${runas[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${runas[@]}" "$bin/initdb" -D "$dir/data" --username=siq --auth=trust --locale=C \
    --encoding=UTF8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
started=
for _ in 1 2 3; do
    port=$(free_port)
    if "${runas[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null; then
        started=1
        break
    fi
done
[ -n "$started" ] || { cat "$dir/server.log" >&2; exit 1; }

export SIQ_TEST_PG_URL="postgresql://siq@127.0.0.1:$port/postgres"
# pg_ctl on this cluster, for tests that restart or stop their server
export SIQ_TEST_PG_CTL="${runas[*]} $bin/pg_ctl -D $dir/data"
echo "PostgreSQL test cluster at $SIQ_TEST_PG_URL"
"$@"
