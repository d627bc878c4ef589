# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by packaging/debs and packaging/release-steps: the one way they run
# work side by side.
#
#   side_by_side AT_ONCE FOLDER COMMAND ITEM...
#                     runs COMMAND ITEM for each ITEM, at most AT_ONCE at a
#                     time (at least one; the caller's other background
#                     jobs count too), with the output of each in
#                     FOLDER/ITEM.log; then shows each one's output in the
#                     order of the ITEMs, on stdout, or on stderr where
#                     COMMAND failed. Fails if any failed.

side_by_side() {
  local at_once=$1 folder=$2 command=$3 items pids=() i status=0
  shift 3
  items=("$@")
  ((at_once >= 1)) || at_once=1
  for i in "${!items[@]}"; do
    while (($(jobs -pr | wc -l) >= at_once)); do
      wait -n || true
    done
    "$command" "${items[i]}" >"$folder/${items[i]}.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!items[@]}"; do
    if wait "${pids[i]}"; then
      cat "$folder/${items[i]}.log"
    else
      cat "$folder/${items[i]}.log" >&2
      status=1
    fi
  done
  return "$status"
}
