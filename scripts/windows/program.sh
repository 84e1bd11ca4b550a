# The program itself, against the cached libraries: configured in build/windows, laid out in
# build/windows/campusline as it is installed, and zipped by CPack. Sourced by
# scripts/build-windows.

build_program() {
    # The demo service runs on this machine; Wine sees its files on drive Z:.
    if [ -z "$extra_ca" ] && [ "$service_host" = 127.0.0.1:8443 ]; then
        extra_ca="Z:$demo_data/ca.pem"
    fi
    local prefixes log="$build/build-windows.log"
    prefixes=$(
        IFS=';'
        echo "${library_prefixes[*]}"
    )
    mkdir -p "$build"
    echo "build-windows: building the program in $build"
    if ! {
        cmake -G Ninja -S "$root" -B "$build" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
            -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=$prefixes" "${host_qt[@]}" \
            -DCAMPUSLINE_BUILD_TESTS=OFF -DCAMPUSLINE_BUILD_DEVSERVICE=OFF \
            -DCAMPUSLINE_WERROR=ON "-DCAMPUSLINE_SERVICE_HOST=$service_host" \
            "-DCAMPUSLINE_EXTRA_CA_FILE:FILEPATH=$extra_ca" &&
            cmake --build "$build" --parallel "$jobs"
    } >"$log" 2>&1; then
        grep -E -m 40 'error|Error|warning' "$log" >&2 || tail -n 40 "$log" >&2
        fail "building the program failed; its log: $log"
    fi
    rm -rf "$build/campusline" "$build/packages"
    if ! {
        cmake --install "$build" --prefix "$build/campusline" --component desktop &&
            (cd "$build" && cpack -C Release)
    } >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        fail "laying out or packaging the program failed; its log: $log"
    fi
}
