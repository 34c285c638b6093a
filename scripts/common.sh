# Shared by ./play, ./check and CI. Source it from the project's root.

# Installs whatever packages.txt and package.json list and this machine lacks.
install_packages() {
    local wanted missing=() package
    mapfile -t wanted < <(grep -Ev '^(#|$)' packages.txt)
    command -v npm >/dev/null || wanted+=(npm)
    for package in "${wanted[@]}"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing ${missing[*]}"
        local as_root=(env DEBIAN_FRONTEND=noninteractive)
        ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
        "${as_root[@]}" apt-get update
        "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    [[ node_modules/.package-lock.json -nt package.json ]] || npm ci --no-audit --no-fund --ignore-scripts
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    [[ -e compile_commands.json ]] || ln -sf "build/$preset/compile_commands.json" .
    cmake --build "build/$preset" ${1:+--target "$@"}
}

# Prints every C++ file of the project, each ended by a NUL.
sources() {
    find src server tools tests benchmarks \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null || true
}
