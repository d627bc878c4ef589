# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by the shell scripts: the one place each reads the project's facts.
#   programs                   the programs' names, from tests/expected/
#   machines FIELD...          cmake/machines.tsv, the given fields of every
#                              line, tab-separated (1 triplet, 2 Debian
#                              architecture, 3 qemu-user program, 4 what
#                              file(1) says)
#   machine TRIPLET FIELD      one field of TRIPLET's line; fails if none
#   deb_arches                 the Debian architectures we make .debs for
#   package_presets            the package presets: the release's archives
facts_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

programs=()
for expected in "$facts_root"/tests/expected/*.txt; do
  programs+=("$(basename "$expected" .txt)")
done
unset expected

machines() {
  awk -F '\t' -v OFS='\t' -v fields="$*" '!/^#/ {
    n = split(fields, f, " "); line = $f[1]
    for (i = 2; i <= n; i++) line = line OFS $f[i]
    print line }' "$facts_root/cmake/machines.tsv"
}

machine() {
  machines 1 "$2" | awk -F '\t' -v triplet="$1" '$1 == triplet {print $2; found = 1} END {exit !found}'
}

deb_arches() {
  machines 2 | grep -vx -- -
}

package_presets() {
  (cd "$facts_root" && cmake --list-presets=package) | sed -n 's/^  "\([^"]*\)".*/\1/p'
}
