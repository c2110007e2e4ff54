# What more than one CI stage does, written once: sourced by those stages
# (`. .ci/lib.sh` from the top of the tree), never run on its own.

# configure_without_programs PRESET BUILD_DIR [CMAKE_ARGUMENT...]: configures
# PRESET into BUILD_DIR as on a machine where none of the system's programs
# is installed, so that each find_program comes back empty and configuring
# says what is missing; only the compiler and Ninja, named by their full
# paths, are still found.
configure_without_programs() {
    local preset=$1 dir=$2
    shift 2
    cmake --preset "$preset" -B "$dir" -DCMAKE_CXX_COMPILER="$(command -v g++)" \
        -DCMAKE_MAKE_PROGRAM="$(command -v ninja)" \
        -DCMAKE_IGNORE_PATH="/usr/bin;/bin;/usr/sbin;/sbin;/usr/local/bin;/usr/local/sbin" "$@"
}

# only_file PATTERN...: the one file a build made, named by a pattern such as
# build/package/tolp_*_amd64.deb, so that no stage spells out the version;
# none, or more than one, fails the stage.
only_file() {
    if [ "$#" != 1 ] || [ ! -f "$1" ]; then
        echo "expected exactly one file, found: $*" >&2
        return 1
    fi
    echo "$1"
}

# bare_image: the path of a bare Debian 12's root file system in a tarball
# (mmdebstrap --variant=minbase), kept in TOLP_BARE_CACHE (by default
# /var/cache/tolp-ci) between runs. A month-old image is rebuilt; apt-get
# update brings the package lists up to date in any case.
bare_image() {
    local cache=${TOLP_BARE_CACHE:-/var/cache/tolp-ci}
    local image=$cache/bookworm-minbase.tar.gz
    mkdir -p "$cache"
    if [ -z "$(find "$image" -mtime -30 2>/dev/null)" ]; then
        echo "-- building $image" >&2
        # mmdebstrap picks the format by the name's ending: the scratch name
        # keeps .tar.gz, or it would make a directory.
        mmdebstrap --quiet --variant=minbase bookworm "$cache/new-${image##*/}" \
            "deb http://deb.debian.org/debian bookworm main" \
            "deb http://deb.debian.org/debian bookworm-updates main" \
            "deb http://deb.debian.org/debian-security bookworm-security main" >&2
        mv "$cache/new-${image##*/}" "$image"
    fi
    echo "$image"
}

# linux_programs: build/test/tolp and build/test/tolp-analyze, with which the
# Windows and web stages compare their own, built when the test stage has not
# built them already (only these two, not the tests).
linux_programs() {
    [ -f build/test/build.ninja ] || cmake --preset test >/dev/null
    cmake --build build/test --target tolp tolp-analyze >/dev/null
}
