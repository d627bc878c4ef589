#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# packaging/setup's reading of the presets, on a copy of the tree whose
# CMakePresets.json gains a workflow preset, zz-new, that inherits dev: the
# machine a preset builds for is CONSOLE_PAIR_TRIPLET as CMake resolves it,
# and a preset that names no machine needs a row in the table.

bats_require_minimum_version 1.5.0

setup() {
  command -v dpkg-query >/dev/null || skip "no dpkg: packaging/setup reads Debian's package database"
  tree=$BATS_TEST_TMPDIR/tree
  mkdir "$tree"
  cp -r "$BATS_TEST_DIRNAME"/../{packaging,cmake,CMakeLists.txt,CMakePresets.json} "$tree/"
}

# with_preset CACHE: adds zz-new, whose cacheVariables are the JSON CACHE.
with_preset() {
  /usr/bin/python3 - "$tree/CMakePresets.json" "$1" <<'PYTHON'
import json, sys
with open(sys.argv[1]) as f:
    presets = json.load(f)
presets["configurePresets"].append(
    {"name": "zz-new", "inherits": "dev", "cacheVariables": json.loads(sys.argv[2])})
presets["buildPresets"].append({"name": "zz-new", "configurePreset": "zz-new"})
presets["workflowPresets"].append({"name": "zz-new", "steps": [
    {"type": "configure", "name": "zz-new"}, {"type": "build", "name": "zz-new"}]})
with open(sys.argv[1], "w") as f:
    json.dump(presets, f)
PYTHON
}

@test "a preset that empties or names an unknown machine stops packaging/setup, with the reason" {
  local cases=(
    '{"CONSOLE_PAIR_TRIPLET": ""}|the preset zz-new names no machine (CONSOLE_PAIR_TRIPLET) and has no row in the table'
    '{"CONSOLE_PAIR_TRIPLET": {"type": "STRING", "value": ""}}|the preset zz-new names no machine (CONSOLE_PAIR_TRIPLET) and has no row in the table'
    '{"CONSOLE_PAIR_TRIPLET": "mips-unknown-linux-gnu"}|the preset zz-new builds for mips-unknown-linux-gnu (CONSOLE_PAIR_TRIPLET), which has no line in cmake/machines.tsv'
  )
  local case
  for case in "${cases[@]}"; do
    cp "$BATS_TEST_DIRNAME/../CMakePresets.json" "$tree/"
    with_preset "${case%%|*}"
    run -2 --separate-stderr "$tree/packaging/setup" --list
    # shellcheck disable=SC2154 # run sets stderr
    [[ $stderr == "packaging/setup: ${case#*|}" ]]
  done
}

@test "a preset that sets no machine builds for the one it inherits" {
  with_preset '{}'
  run -0 "$tree/packaging/setup" --list
  [[ $'\n'$output$'\n' == *$'\nzz-new\n'* ]]
  run -0 "$tree/packaging/setup" --packages zz-new
  [[ $'\n'$output$'\n' == *$'\nlibc6-dev:amd64\n'* ]]
}
