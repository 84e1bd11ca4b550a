# What scripts/build-windows needs on this machine; it refuses at once, naming the Debian
# packages, when something is missing. Sourced by scripts/build-windows.

missing_packages=()

need_command() { # command package
    command -v "$1" >/dev/null 2>&1 || missing_packages+=("$2 (for $1)")
}

need_file() { # file package
    [ -e "$1" ] || missing_packages+=("$2 (for $1)")
}

refuse_if_missing() {
    [ ${#missing_packages[@]} -eq 0 ] && return
    echo "build-windows: missing on this machine; install the Debian packages:" >&2
    printf '  %s\n' "${missing_packages[@]}" >&2
    exit 1
}

check_tools() {
    need_command cmake cmake
    need_command ninja ninja-build
    need_command git git
    need_command flock util-linux
    need_command x86_64-w64-mingw32-gcc-posix gcc-mingw-w64-x86-64-posix
    need_command x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
    need_command x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64
    need_command x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
    # Qt's tools for Windows builds are the Linux ones of the same version.
    need_file /usr/lib/qt6/libexec/moc qt6-base-dev-tools
    need_file /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo qt6-base-dev
    need_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
    need_file /usr/include/simdjson.h libsimdjson-dev
    need_file /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf \
        fonts-material-design-icons-iconfont
    refuse_if_missing
}

# Running the program needs Wine and the demo service, which is built for Linux; the test
# also needs an X server of its own.
check_wine_tools() {
    need_command wine wine
    need_file /usr/lib/wine/wine64 wine64
    need_command Xvfb xvfb
    need_command xauth xauth
    need_command fc-list fontconfig
    need_command xprop x11-utils
    need_command xwininfo x11-utils
    refuse_if_missing
}

deb_src_advice="Add a deb-src entry for the archive the installed packages come from (see \
/etc/apt/sources.list*; for a deb822 file, a copy with \"Types: deb-src\" in \
/etc/apt/sources.list.d/), then run apt-get update."

check_source_packages() {
    need_command apt-get apt
    need_command dpkg-source dpkg-dev
    need_command make make
    need_command perl perl
    refuse_if_missing
    local package version
    [ -n "$openssl_version" ] || fail "apt serves no source package openssl." \
        "$deb_src_advice"
    for package in qt6-base:$qt_version simdjson:$simdjson_version; do
        version=${package#*:}
        package=${package%%:*}
        if ! apt-cache showsrc "$package" 2>/dev/null | grep -qx "Version: $version"; then
            fail "apt serves no source package $package $version (the version the Linux build" \
                "uses). $deb_src_advice"
        fi
    done
}
