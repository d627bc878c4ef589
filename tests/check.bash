# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by the scripts that check what ships: `check` runs one check and
# prints its result; `failed` is 1 once any has failed.
# shellcheck disable=SC2034 # read by the scripts that source this
failed=0

# check WHAT COMMAND...: runs COMMAND; prints ok, or FAILED and its output.
check() {
  local what=$1 out
  shift
  if out=$("$@" 2>&1); then
    echo "ok      $what"
  else
    echo "FAILED  $what"
    [[ -n $out ]] && printf '        %s\n' "${out//$'\n'/$'\n'        }"
    failed=1
    return 1
  fi
}
