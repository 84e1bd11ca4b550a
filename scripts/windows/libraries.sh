# The libraries of the Windows program, each built once with MinGW-w64 and kept in the cache,
# one folder per library and version. A folder counts as cached when its recipe file (written
# last) matches what this script would build now. Sourced by scripts/build-windows.

readonly QTKEYCHAIN_TAG=v0.13.2
readonly QTKEYCHAIN_COMMIT=c236f9241e37f1754879cf8726d59351a2b2b24a
readonly QTKEYCHAIN_TREE=c2dd9f746e04751930eade00699b63f382b2c69a
readonly QCORO_TAG=v0.8.0
readonly QCORO_COMMIT=8c0d2bbb5a04fefb3ec22d403a9c76b64cbb6864
readonly QCORO_TREE=963183ba6d95ac4fc38ecb24bbdd134a9ad7e8a7

installed_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }

# The newest version of a source package that apt serves.
served_version() {
    local version newest=""
    for version in $(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p'); do
        if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then
            newest=$version
        fi
    done
    echo "$newest"
}

# The Windows Qt is the same Debian version as the Linux Qt whose tools (moc, rcc, uic) it
# uses; simdjson and nlohmann_json are those the Linux build uses.
qt_version=$(installed_version qt6-base-dev-tools)
simdjson_version=$(installed_version libsimdjson-dev)
nlohmann_version=$(installed_version nlohmann-json3-dev)
# OpenSSL has no Linux counterpart to match: the newest served, with its security fixes;
# without a deb-src entry, the newest one built before.
openssl_version=$(served_version openssl)
if [ -z "$openssl_version" ]; then
    # No cache folder yet is no version, not a failure.
    openssl_version=$( (find "$cache" -maxdepth 1 -name 'openssl-*' -printf '%f\n' 2>/dev/null ||
        true) | sed 's/^openssl-//' | sort -V | tail -n 1)
fi
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || true)

qt_prefix="$cache/qt6-base-$qt_version"
openssl_prefix="$cache/openssl-$openssl_version"
simdjson_prefix="$cache/simdjson-$simdjson_version"
nlohmann_prefix="$cache/nlohmann-json-$nlohmann_version"
qtkeychain_prefix="$cache/qtkeychain-${QTKEYCHAIN_TAG#v}-qt$qt_version"
qcoro_prefix="$cache/qcoro-${QCORO_TAG#v}-qt$qt_version"
library_prefixes=("$qt_prefix" "$openssl_prefix" "$qtkeychain_prefix" "$qcoro_prefix"
    "$simdjson_prefix" "$nlohmann_prefix")

host_qt=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# Qt base: Core, Gui, Widgets, Network, PrintSupport, the Windows platform plug-in and the
# OpenSSL TLS back-end, which loads OpenSSL's DLLs when it starts and fetches roots from the
# system's store on demand. (Schannel never sees an extra CA under Wine: Qt hands it over as a
# key-less PKCS #12 blob, which Wine's PFXImportCertStore refuses.) Qt's own copies of its
# third-party libraries, since MinGW builds of them are not packaged. The Debian tarball lacks
# the tablet headers the platform plug-in would include; OpenGL is turned off through its
# input (the feature itself does not take on Windows). Qt needs only OpenSSL's headers, so a
# newer OpenSSL 3.0 does not rebuild it.
qt_args=(-DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF "${host_qt[@]}"
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF -DINPUT_opengl=no
    -DFEATURE_schannel=OFF -DFEATURE_openssl=ON -DFEATURE_openssl_runtime=ON
    -DFEATURE_openssl_linked=OFF -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_androiddeployqt=OFF)
# OpenSSL's own build: shared (libssl-3-x64.dll, libcrypto-3-x64.dll), without its tests.
openssl_args=(mingw64 shared no-tests --cross-compile-prefix=x86_64-w64-mingw32- CC=gcc-posix
    --libdir=lib)
simdjson_args=(-DBUILD_SHARED_LIBS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF)
qtkeychain_args=(-DBUILD_WITH_QT6=ON -DBUILD_SHARED_LIBS=ON -DBUILD_TRANSLATIONS=OFF
    -DBUILD_TEST_APPLICATION=OFF -DUSE_CREDENTIAL_STORE=ON "-DCMAKE_PREFIX_PATH=$qt_prefix"
    "${host_qt[@]}")
qcoro_args=(-DUSE_QT_VERSION=6 -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
    -DQCORO_BUILD_EXAMPLES=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF
    -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QML=OFF "-DCMAKE_PREFIX_PATH=$qt_prefix"
    "${host_qt[@]}")

recipe_of() { # name version args...
    printf '%s\n' "$1 $2" "compiler $compiler_version" "${@:3}"
}
qt_recipe=$(recipe_of qt6-base "$qt_version" "${qt_args[@]}")
openssl_recipe=$(recipe_of openssl "$openssl_version" "${openssl_args[@]}")
simdjson_recipe=$(recipe_of simdjson "$simdjson_version" "${simdjson_args[@]}")
qtkeychain_recipe=$(recipe_of qtkeychain "$QTKEYCHAIN_COMMIT" "${qtkeychain_args[@]}")
qcoro_recipe=$(recipe_of qcoro "$QCORO_COMMIT" "${qcoro_args[@]}")
nlohmann_recipe=$(recipe_of nlohmann-json "$nlohmann_version")

is_cached() { # prefix recipe
    [ -f "$1/.campusline-recipe" ] && [ "$(cat "$1/.campusline-recipe")" = "$2" ]
}

libraries_cached() {
    is_cached "$qt_prefix" "$qt_recipe" && is_cached "$openssl_prefix" "$openssl_recipe" &&
        is_cached "$simdjson_prefix" "$simdjson_recipe" &&
        is_cached "$qtkeychain_prefix" "$qtkeychain_recipe" &&
        is_cached "$qcoro_prefix" "$qcoro_recipe" && is_cached "$nlohmann_prefix" "$nlohmann_recipe"
}

# Ninja's "[done/total]" lines become one line per tenth of the way.
show_progress() { # name
    awk -v name="$1" '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            step = int(10 * n[1] / n[2])
            if (step > shown) { shown = step; printf "  %s: %d%%\n", name, 10 * step; fflush() }
        }'
}

# Configures, builds and installs one CMake project into its cache folder; the recipe file
# is written last, so an interrupted build is never taken for a cached one.
build_library() { # name source prefix recipe args...
    local name=$1 source=$2 prefix=$3 recipe=$4 build="$work/$1-build"
    local log="$cache/logs/$name.log"
    shift 4
    rm -rf "$prefix" "$build"
    mkdir -p "$cache/logs"
    local started=$SECONDS
    if ! { cmake -G Ninja -S "$source" -B "$build" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "$@" &&
        cmake --build "$build" --parallel "$jobs" &&
        cmake --install "$build"; } 2>&1 | tee "$log" | show_progress "$name"; then
        tail -n 25 "$log" >&2
        fail "building $name failed; its log: $log"
    fi
    printf '%s\n' "$recipe" >"$prefix/.campusline-recipe"
    rm -rf "$build"
    echo "build-windows: $name built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

# A Debian source package, unpacked with its patches; apt checks it against the archive's
# signed index like any package it downloads.
debian_source() { # package version
    local upstream=${2#*:}
    upstream=${upstream%-*}
    if ! (cd "$work" && apt-get source -q "$1=$2") >"$cache/logs/$1-source.log" 2>&1; then
        tail -n 5 "$cache/logs/$1-source.log" >&2
        fail "apt-get source $1=$2 failed (log: $cache/logs/$1-source.log)"
    fi
    source_dir="$work/$1-$upstream"
}

# The upstream trees are checked by content: their files must hash to the tag's tree, so a
# plain export of the tag serves as well as a checkout, and a modified tree is refused.
verify_tree() { # name folder tag commit tree
    local index
    index=$(mktemp -d)
    git init -q --bare "$index"
    local actual
    actual=$(git --git-dir="$index" --work-tree="$2" add -A -f . &&
        git --git-dir="$index" write-tree) || actual="(unreadable)"
    rm -rf "$index"
    if [ "$actual" != "$5" ]; then
        fail "$2 is not $1 $3: its files hash to tree $actual, expected $5." \
            "Check out commit $4 ($1 $3) there, with no other changes."
    fi
}

upstream_source() { # name variable option folder tag commit tree
    if [ -z "$4" ]; then
        fail "$1 $5 is not cached, and its source is needed to build it: check out commit $6" \
            "of its upstream repository into a folder outside this repository and pass" \
            "$3 FOLDER (or set $2=FOLDER). Nothing is downloaded by this script."
    fi
    [ -d "$4" ] || fail "$3 $4: no such folder"
    verify_tree "$1" "$4" "$5" "$6" "$7"
}

build_qt() {
    echo "build-windows: building Qt $qt_version base for Windows, once; it is the long part:" \
        "about 3,500 CPU-seconds (about $((3500 / jobs / 60 + 2)) minutes with $jobs jobs)."
    debian_source qt6-base "$qt_version"
    build_library qt6-base "$source_dir" "$qt_prefix" "$qt_recipe" "${qt_args[@]}" \
        "-DOPENSSL_ROOT_DIR=$openssl_prefix" "-DCMAKE_PREFIX_PATH=$openssl_prefix"
    rm -rf "$source_dir"
}

build_openssl() {
    local log="$cache/logs/openssl.log" started=$SECONDS
    echo "build-windows: building OpenSSL $openssl_version for Windows (a few minutes)"
    debian_source openssl "$openssl_version"
    rm -rf "$openssl_prefix"
    if ! (cd "$source_dir" && ./Configure "${openssl_args[@]}" "--prefix=$openssl_prefix" &&
        make -j"$jobs" build_sw && make install_sw) >"$log" 2>&1; then
        tail -n 25 "$log" >&2
        fail "building openssl failed; its log: $log"
    fi
    printf '%s\n' "$openssl_recipe" >"$openssl_prefix/.campusline-recipe"
    rm -rf "$source_dir"
    echo "build-windows: openssl built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

build_simdjson() {
    debian_source simdjson "$simdjson_version"
    build_library simdjson "$source_dir" "$simdjson_prefix" "$simdjson_recipe" \
        "${simdjson_args[@]}"
    rm -rf "$source_dir"
}

# Header-only: the Linux package's headers and CMake files, copied so that the Windows build
# never sees /usr/include.
install_nlohmann() {
    rm -rf "$nlohmann_prefix"
    mkdir -p "$nlohmann_prefix/include" "$nlohmann_prefix/share/cmake"
    cp -r /usr/include/nlohmann "$nlohmann_prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json "$nlohmann_prefix/share/cmake/"
    printf '%s\n' "$nlohmann_recipe" >"$nlohmann_prefix/.campusline-recipe"
}

# Builds what is not cached yet. The upstream sources are checked first, so that a missing
# one is reported before an hour of building Qt.
build_libraries() {
    local need_qtkeychain=1 need_qcoro=1
    is_cached "$qtkeychain_prefix" "$qtkeychain_recipe" && need_qtkeychain=0
    is_cached "$qcoro_prefix" "$qcoro_recipe" && need_qcoro=0
    if [ $need_qtkeychain = 1 ]; then
        upstream_source QtKeychain CAMPUSLINE_QTKEYCHAIN_SOURCE --qtkeychain \
            "$qtkeychain_source" "$QTKEYCHAIN_TAG" "$QTKEYCHAIN_COMMIT" "$QTKEYCHAIN_TREE"
    fi
    if [ $need_qcoro = 1 ]; then
        upstream_source QCoro CAMPUSLINE_QCORO_SOURCE --qcoro "$qcoro_source" "$QCORO_TAG" \
            "$QCORO_COMMIT" "$QCORO_TREE"
    fi
    mkdir -p "$work" "$cache/logs"
    is_cached "$openssl_prefix" "$openssl_recipe" || build_openssl
    is_cached "$qt_prefix" "$qt_recipe" || build_qt
    is_cached "$simdjson_prefix" "$simdjson_recipe" || build_simdjson
    if [ $need_qtkeychain = 1 ]; then
        build_library qtkeychain "$qtkeychain_source" "$qtkeychain_prefix" \
            "$qtkeychain_recipe" "${qtkeychain_args[@]}"
    fi
    if [ $need_qcoro = 1 ]; then
        build_library qcoro "$qcoro_source" "$qcoro_prefix" "$qcoro_recipe" "${qcoro_args[@]}"
    fi
    is_cached "$nlohmann_prefix" "$nlohmann_recipe" || install_nlohmann
    rm -rf "$work"
}
