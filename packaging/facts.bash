# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by the shell scripts: the one place each reads the project's facts.
#   changelog FIELD [FILE]     a field of the top entry of debian/changelog
#                              (or FILE), as dpkg-parsechangelog reads it:
#                              Source, Version, Distribution, Timestamp (the
#                              release date, in seconds since 1970)
#   programs                   the programs' names, as set(programs ...) in
#                              CMakeLists.txt declares them (an array)
#   machines FIELD...          cmake/machines.tsv, the given fields of every
#                              line, tab-separated, in the table's order
#                              whatever the order given (cut -f): 1 triplet,
#                              2 Debian architecture, 3 compiler, 4 its
#                              package, 5 qemu-user program and its
#                              arguments, split at spaces, 6 its package,
#                              7 what file(1) says
#   deb_arches                 the Debian architectures we make .debs for
#   debian FACT                a fact of cmake/debian.tsv: base, libraries,
#                              llvm, testbeds, packagers (words, one a line)
#   debian_suites ROLE         the base, then the other releases of ROLE
#                              (testbeds, packagers), one a line
#   presets KIND               the presets of KIND (configure, build, test,
#                              package: the release's archives, workflow),
#                              from CMakePresets.json
#   preset_triplet PRESET      the machine (CONSOLE_PAIR_TRIPLET) that the
#                              configure preset PRESET names, as CMake
#                              resolves it (cmake --preset PRESET -N, with
#                              what it inherits), or nothing
#   source_files               the files of the sources, NUL-ended, relative
#                              to the top: what git tracks, or without git
#                              the tree but build/ and the validator's
#                              node_modules/
facts_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

changelog() {
  dpkg-parsechangelog -l "${2:-$facts_root/debian/changelog}" -S "$1"
}

read -ra programs < <(sed -n 's/^set(programs \([^)]*\))$/\1/p' "$facts_root/CMakeLists.txt")
((${#programs[@]})) || echo "packaging/facts.bash: CMakeLists.txt has no set(programs ...) line" >&2

machines() {
  grep -v '^#' "$facts_root/cmake/machines.tsv" | cut -f "$(IFS=,; echo "$*")"
}

deb_arches() {
  machines 2 | grep -vx -- -
}

debian() {
  awk -F '\t' -v fact="$1" '
    $1 == fact {
      gsub(/ /, "\n", $2)
      print $2
    }' "$facts_root/cmake/debian.tsv" | grep .
}

debian_suites() {
  debian base && debian "$1"
}

presets() {
  (cd "$facts_root" && cmake --list-presets="$1") | sed -n 's/^  "\([^"]*\)".*/\1/p'
}

preset_triplet() {
  # cmake -N prints each cache variable as   NAME="VALUE" or NAME:TYPE="VALUE".
  (cd "$facts_root" && cmake --preset "$1" -N) |
    sed -n 's/^  CONSOLE_PAIR_TRIPLET\(:[A-Z]*\)\{0,1\}="\(.*\)"$/\2/p'
}

source_files() {
  local left_out=(\( -path ./build -o -path ./tests/sbom/node_modules \))
  git -C "$facts_root" ls-files -z 2>/dev/null ||
    (cd "$facts_root" && find . "${left_out[@]}" -prune -o -type f -printf '%P\0')
}
