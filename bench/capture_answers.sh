#!/usr/bin/env bash
# Captures the demo service's own students answers, as a client receives them, for the
# benchmarks: bench/capture_answers.sh SERVICE_BINARY OUT_FOLDER COUNT...
# writes OUT_FOLDER/students_COUNT.json for each COUNT.
set -euo pipefail
service=$1
out=$2
shift 2
mkdir -p "$out"
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for count in "$@"; do
    target="$out/students_$count.json"
    [ -s "$target" ] && continue
    data="$work/$count"
    mkdir -p "$data"
    XDG_DATA_HOME="$work/share" "$service" --port 0 --data-dir "$data" --students "$count" \
        >"$work/out.log" 2>"$work/err.log" &
    pid=$!
    port=
    for _ in $(seq 1 600); do
        port=$(sed -n 's#^listening on https://127\.0\.0\.1:\([0-9]*\)$#\1#p' "$work/out.log")
        [ -n "$port" ] && break
        kill -0 "$pid" 2>/dev/null || { cat "$work/err.log" >&2; exit 1; }
        sleep 0.5
    done
    [ -n "$port" ] || { echo "the demo service did not start" >&2; exit 1; }
    login=$(sed -n 's/^Login:[[:space:]]*\([^[:space:]]*\).*/\1/p' "$data/admin-login.txt")
    password=$(sed -n 's/^Password:[[:space:]]*\([^[:space:]]*\)$/\1/p' "$data/admin-login.txt")
    base="https://127.0.0.1:$port/api/v1"
    ca="$work/share/campusline-devservice/ca.pem"
    # The seeded login and password hold no quote or backslash.
    token=$(printf '{"login":"%s","password":"%s"}' "$login" "$password" |
            curl -sS --fail --cacert "$ca" -H 'Content-Type: application/json' --data-binary @- \
                "$base/auth/login" | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
    [ -n "$token" ] || { echo "the demo service refused the sign-in" >&2; exit 1; }
    curl -sS --fail --cacert "$ca" -H "Authorization: Bearer $token" -H 'Accept: application/json' \
        -o "$target.part" "$base/school/students"
    mv "$target.part" "$target"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "captured $target ($(stat -c %s "$target") bytes)"
done
