#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# packaging/setup's reading of the presets, on a copy of the tree whose
# CMakePresets.json gains a workflow preset, zz-new, that inherits dev: the
# machine a preset builds for is CONSOLE_PAIR_TRIPLET as CMake resolves it,
# and a preset that names no machine needs a row in the table. And its plan:
# every part of it that --lacking names, on a machine with nothing installed,
# and as root, through commands that only write down what they were asked.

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
  run -0 "$tree/packaging/setup" --build-packages zz-new
  [[ $'\n'$output$'\n' == *$'\nlibc6-dev:amd64\n'* ]]
}

# bare_machine BIN: dpkg-query, which has nothing installed, and id, which
# names zz-user, a user without subordinate ids.
bare_machine() {
  mkdir -p "$1"
  printf '#!/bin/sh\n' >"$1/dpkg-query"
  printf '#!/bin/sh\necho zz-user\n' >"$1/id"
  chmod +x "$1/dpkg-query" "$1/id"
}

@test "--lacking names every part a target lacks, each with the line that sets it up" {
  bare_machine "$BATS_TEST_TMPDIR/bare"
  PATH=$BATS_TEST_TMPDIR/bare:$PATH run -0 "$tree/packaging/setup" --lacking dev host
  local install=" (as root: apt-get update && apt-get install "
  local ids="zz-user has no subordinate ids in /etc/subuid and /etc/subgid"
  ids+=" (as root: usermod --add-subuids 100000-165535 --add-subgids 100000-165535 zz-user)"
  # dev lacks its packages alone; host, what the release runs here, its
  # packages and the subordinate ids too.
  [[ ${#lines[@]} == 2 ]]
  [[ ${lines[0]} == "dev"$'\t'"lacks "*"$install"*")" && ${lines[0]} != *"; "* ]]
  [[ ${lines[1]} == "host"$'\t'"lacks "*"$install"*"); $ids" ]]
}

# shims BIN: apt-get, dpkg --add-architecture and usermod that only write
# to $BATS_TEST_TMPDIR/log what they were asked; dpkg, which has no foreign
# architecture; dpkg-query, which hides lld and libc6-dev:i386.
shims() {
  mkdir "$1"
  local cmd
  for cmd in apt-get usermod; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/log"\n' "$cmd" "$BATS_TEST_TMPDIR" >"$1/$cmd"
  done
  cat >"$1/dpkg" <<SH
#!/bin/sh
case \$1 in
  --add-architecture) echo "dpkg \$*" >>"$BATS_TEST_TMPDIR/log" ;;
  --print-foreign-architectures) ;;
  *) exec /usr/bin/dpkg "\$@" ;;
esac
SH
  printf '#!/bin/sh\n/usr/bin/dpkg-query "$@" | grep -v -e "i386.libc6-dev" -e "[[:space:]]lld\\([[:space:],]\\|$\\)"\n' >"$1/dpkg-query"
  chmod +x "$1"/*
}

@test "as root, packaging/setup says the lines --lacking shows, then runs each once" {
  ((EUID == 0)) || skip "only root runs packaging/setup's install"
  [[ $(dpkg --print-architecture) == amd64 ]] || skip "the case expects an amd64 machine, for which i386 is foreign"
  # The shims hide two packages from a machine that has the others these
  # targets need (tests/matrix installs them first).
  [[ -z $("$tree/packaging/setup" --lacking dev linux-x86 multi-config) ]] ||
    skip "the case needs what dev, linux-x86 and multi-config use installed (packaging/setup --lacking)"
  shims "$BATS_TEST_TMPDIR/bin"
  local line='dpkg --add-architecture i386 && apt-get update && apt-get install libc6-dev:i386 lld'
  PATH=$BATS_TEST_TMPDIR/bin:$PATH run -0 "$tree/packaging/setup" --lacking dev linux-x86 multi-config
  [[ $output == $'dev\tlacks lld (as root: apt-get update && apt-get install lld)\nlinux-x86\tlacks libc6-dev:i386 (as root: dpkg --add-architecture i386 && apt-get update && apt-get install libc6-dev:i386)' ]]
  PATH=$BATS_TEST_TMPDIR/bin:$PATH run -0 "$tree/packaging/setup" dev linux-x86 multi-config
  [[ $output == "packaging/setup changes this system, each line unless those before make it needless:"$'\n'"  $line" ]]
  run cat "$BATS_TEST_TMPDIR/log"
  [[ $output == $'dpkg --add-architecture i386\napt-get -y -qq --no-install-recommends update\napt-get -y -qq --no-install-recommends install libc6-dev:i386 lld' ]]
}

@test "as root, --host installs only what the release runs here, as README names it" {
  # On a machine with nothing installed, --lacking names the line --host runs.
  bare_machine "$BATS_TEST_TMPDIR/bare"
  PATH=$BATS_TEST_TMPDIR/bare:$PATH run -0 "$tree/packaging/setup" --lacking host
  local host
  host=$(grep -o 'apt-get install [^)]*' <<<"$output" | cut -d ' ' -f 3- | tr ' ' '\n' | sort)
  # shellcheck source=tests/readme.bash
  source "$BATS_TEST_DIRNAME/readme.bash"
  for heading in Releases Rebuild; do
    run -0 readme_needs "$BATS_TEST_DIRNAME/../README.md" "$heading"
    [[ $(sort <<<"$output") == "$host" ]] || { echo "README.md's $heading names: $output"; false; }
  done
  ((EUID == 0)) || skip "only root runs packaging/setup's install"
  [[ -z $("$tree/packaging/setup" --lacking host) ]] ||
    skip "the case needs what the release runs here installed (packaging/setup --lacking host)"
  # With mmdebstrap hidden, that alone is installed: no compiler, no Wine,
  # no foreign architecture.
  shims "$BATS_TEST_TMPDIR/bin"
  printf '#!/bin/sh\n/usr/bin/dpkg-query "$@" | grep -v "[[:space:]]mmdebstrap\\([[:space:],]\\|$\\)"\n' \
    >"$BATS_TEST_TMPDIR/bin/dpkg-query"
  PATH=$BATS_TEST_TMPDIR/bin:$PATH run -0 "$tree/packaging/setup" --host
  run cat "$BATS_TEST_TMPDIR/log"
  local apt_get='apt-get -y -qq --no-install-recommends'
  [[ $output == "$apt_get update"$'\n'"$apt_get install mmdebstrap" ]]
}
