#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# packaging/buildinfo's record of the packages a release was built with, on
# a dpkg database of a few packages made here (DPKG_ADMINDIR): the packages
# the set-up names, the essential ones, build-essential and all they depend
# on, and no other; of the set-up's packages for dist, those the release
# builds with (packaging/setup --build-packages), never the checks' tools.
#
# shellcheck disable=SC2030,SC2031 # each test sets its own environment

bats_require_minimum_version 1.5.0

setup() {
  { dpkg-query --version && dpkg --print-architecture; } >/dev/null 2>&1 ||
    skip "no dpkg: the record reads Debian's package database"
  /usr/bin/python3 -c 'import debian.deb822' 2>/dev/null || skip "no python3-debian (apt-get install python3-debian)"
  buildinfo="$BATS_TEST_DIRNAME/../packaging/buildinfo"
  arch=$(dpkg --print-architecture)
  export DPKG_ADMINDIR=$BATS_TEST_TMPDIR/dpkg SOURCE_DATE_EPOCH=1797033600
  mkdir -p "$DPKG_ADMINDIR/updates" "$BATS_TEST_TMPDIR/dist"
  touch "$DPKG_ADMINDIR/available" "$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.tar.gz"
  # compiler: what the set-up installs; it depends on libc-dev, which
  # libc-dev-real provides, and on one of two alternatives. base: essential.
  # make: build-essential's. unrelated: nothing needs it.
  package compiler 1.0 "Depends: libc-dev, missing | binutils"
  package libc-dev-real 2.36 "Provides: libc-dev"
  package binutils 2.40
  package base 12 "Essential: yes" "Pre-Depends: libbase"
  package libbase 1
  package build-essential 12.9 "Depends: make"
  package make 4.3
  package unrelated 1
}

# package NAME VERSION [FIELD...]: an installed package in the database.
package() {
  {
    printf 'Package: %s\nStatus: install ok installed\nArchitecture: %s\nVersion: %s\n' "$1" "$arch" "$2"
    printf '%s\n' "${@:3}"
    echo
  } >>"$DPKG_ADMINDIR/status"
}

record() {
  "$buildinfo" write "$BATS_TEST_TMPDIR/dist" console-pair 1.0.0 compiler >/dev/null &&
    sed -n '/^Installed-Build-Depends:/,/^[^ ]/{/^ /p}' "$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo"
}

@test "the record holds the set-up's packages, the essential ones, build-essential and their dependencies, and no other" {
  run record
  [ "$status" -eq 0 ]
  [ "$output" = " base (= 12),
 binutils (= 2.40),
 build-essential (= 12.9),
 compiler (= 1.0),
 libbase (= 1),
 libc-dev-real (= 2.36),
 make (= 4.3)" ]
}

@test "a package nothing needs, installed or removed, leaves the record's bytes as they were" {
  record >/dev/null
  cp "$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo" "$BATS_TEST_TMPDIR/before"
  rm "$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo"
  package cowsay 3.03
  record >/dev/null
  cmp "$BATS_TEST_TMPDIR/before" "$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo"
  run "$buildinfo" compare "$BATS_TEST_TMPDIR/before" compiler
  [ "$status" -eq 0 ]
}

@test "compare names a dependency whose version changed, and nothing else" {
  record >/dev/null
  sed -i 's/^Version: 2.40$/Version: 2.41/' "$DPKG_ADMINDIR/status"
  package cowsay 3.03
  run ! "$buildinfo" compare "$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo" compiler
  [ "${lines[1]}" = "  binutils: built with 2.40, here 2.41" ]
  [ "${#lines[@]}" -eq 2 ]
}

# database CHECKS BUILDS: a database of the packages packaging/setup names
# for dist, and no other: those only the checks use at version CHECKS, the
# others at version BUILDS.
database() {
  local name version
  : >"$DPKG_ADMINDIR/status"
  for name in "${all[@]}"; do
    version=$2
    [[ " ${checks[*]} " != *" $name "* ]] || version=$1
    if [[ $name == *:* ]]; then
      arch=${name#*:} package "${name%%:*}" "$version" "Multi-Arch: same"
    else
      package "$name" "$version"
    fi
  done
}

@test "the release's record names the packages it builds with and no checks' tool: another version of one leaves its bytes, and --compare is silent" {
  setup=$BATS_TEST_DIRNAME/../packaging/setup release=$BATS_TEST_DIRNAME/../packaging/release
  mapfile -t all < <("$setup" --packages dist)
  mapfile -t built < <("$setup" --build-packages dist)
  mapfile -t checks < <(LC_ALL=C comm -23 <(printf '%s\n' "${all[@]}") <(printf '%s\n' "${built[@]}"))
  ((${#checks[@]} > 0))
  info=$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo
  database 1 1
  "$buildinfo" write "$BATS_TEST_TMPDIR/dist" console-pair 1.0.0 "${built[@]}" >/dev/null
  mv "$info" "$BATS_TEST_TMPDIR/before"
  grep -qx ' cmake (= 1),' "$BATS_TEST_TMPDIR/before"
  for tool in lintian reprotest diffoscope-minimal autopkgtest wine wine64 wine32:i386 qemu-user-static nodejs npm; do
    [[ " ${all[*]} " == *" $tool "* ]]
    run ! grep -E "^ ${tool/:i386/(:i386)?} " "$BATS_TEST_TMPDIR/before"
  done
  database 2 1
  "$buildinfo" write "$BATS_TEST_TMPDIR/dist" console-pair 1.0.0 "${built[@]}" >/dev/null
  cmp "$BATS_TEST_TMPDIR/before" "$info"
  run "$release" --compare "$BATS_TEST_TMPDIR/before"
  [ "$status" -eq 0 ]
  [ "$output" = "This machine has the packages before records, in the same versions." ]
  database 1 2
  run ! "$release" --compare "$BATS_TEST_TMPDIR/before"
  [[ $output == *$'\n  cmake: built with 1, here 2'* ]]
}
