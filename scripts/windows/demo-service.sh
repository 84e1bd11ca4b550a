# The local demo service for the Windows program under Wine: the Linux build of it, started
# unless one already answers on 127.0.0.1:8443, and stopped again by stop_demo_service.
# Sourced by run-under-wine and the Wine test; needs $root and $jobs.

demo_data="${XDG_DATA_HOME:-$HOME/.local/share}/campusline-devservice"
demo_login_file="$demo_data/admin-login.txt"
demo_service_pid=""

demo_listening() { (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null; }

start_demo_service() {
    if demo_listening; then
        echo "demo service: using the one that already answers on https://127.0.0.1:8443"
        return
    fi
    local service="$root/build/default/devservice/campusline-devservice"
    local log="$root/build/default/devservice/campusline-devservice.log"
    echo "demo service: building it (default preset)"
    cmake --preset default >/dev/null
    cmake --build --preset default --target campusline-devservice -j"$jobs" >/dev/null
    # The first start prints the new password: its log is readable by the user only.
    (umask 077 && exec "$service" >"$log" 2>&1) &
    demo_service_pid=$!
    local _
    for _ in $(seq 1 600); do
        grep -q '^listening on ' "$log" && break
        if ! kill -0 "$demo_service_pid" 2>/dev/null; then
            tail -n 20 "$log" >&2
            echo "demo service: it stopped while starting" >&2
            return 1
        fi
        sleep 0.1
    done
    if ! grep -q '^listening on ' "$log"; then
        echo "demo service: it did not start within a minute; see $log" >&2
        return 1
    fi
    echo "demo service: $(grep '^listening on ' "$log") (log: $log)"
}

stop_demo_service() {
    if [ -n "$demo_service_pid" ] && kill -0 "$demo_service_pid" 2>/dev/null; then
        kill "$demo_service_pid"
        wait "$demo_service_pid" 2>/dev/null || true
    fi
    demo_service_pid=""
}
