#!/bin/sh
# Runs scenario files with siq; on the PostgreSQL server of SIQ_TEST_PG_URL when it is set.
#   run_scenario.sh SIQ [OPTION...] FILE...
siq=$1
shift
if [ -n "${SIQ_TEST_PG_URL:-}" ]; then
    exec "$siq" script --db "$SIQ_TEST_PG_URL" "$@"
fi
exec "$siq" script "$@"
