# SPDX-License-Identifier: MIT
# Sourced by the scripts that check what ships: `check` runs one check and
# prints its result; `failed` is 1 once any has failed.
failed=0

# check WHAT COMMAND...: runs COMMAND; prints ok, or FAILED and its output.
check() {
  local what=$1 out
  shift
  if out=$("$@" 2>&1); then
    echo "ok      $what"
  else
    echo "FAILED  $what"
    [[ -n $out ]] && sed 's/^/        /' <<<"$out"
    failed=1
    return 1
  fi
}

# programs: the programs' names, from their expected lines.
programs=()
for expected in "$(dirname "${BASH_SOURCE[0]}")"/expected/*.txt; do
  programs+=("$(basename "$expected" .txt)")
done

# machine TRIPLET FIELD: a field of TRIPLET's line in cmake/machines.tsv
# (1 triplet, 2 Debian architecture, 3 qemu-user, 4 what file(1) says).
machine() {
  awk -F '\t' -v triplet="$1" -v field="$2" '$1 == triplet {print $field; found = 1}
    END {exit !found}' "$(dirname "${BASH_SOURCE[0]}")/../cmake/machines.tsv"
}
