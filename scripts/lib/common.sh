# Shared by the scripts: where things are, and running as root or through sudo.
KORVELT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
KORVELT_BUILD=${KORVELT_BUILD:-$KORVELT_ROOT/build}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

note() { printf '%s\n' "$*" >&2; }

# The version, from its one place: the file VERSION (four numbers with dots).
korvelt_version() {
    tr -d '[:space:]' <"$KORVELT_ROOT/VERSION"
}
