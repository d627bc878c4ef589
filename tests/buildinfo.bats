#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# packaging/buildinfo, the release's build record, on a dpkg database made
# here (DPKG_ADMINDIR): the record names every package installed (in the
# release chroot, where it runs, what the release builds with and what that
# depends on) and every file's SHA-256; packaging/rebuild reads back the
# packages, as mmdebstrap pins them, and the sums.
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
  dist=$BATS_TEST_TMPDIR/dist record=$BATS_TEST_TMPDIR/dist/console-pair-1.0.0.buildinfo
  mkdir -p "$DPKG_ADMINDIR/updates" "$dist/sub"
  touch "$DPKG_ADMINDIR/available"
  echo sources >"$dist/console-pair-1.0.0.tar.gz"
  echo program >"$dist/a-program.tar.gz"
  echo deb >"$dist/sub/b.deb"
  package compiler 1.0 "$arch"
  package data 2 all
  package libc6-dev 2.36 s390x
  package removed 1 "$arch" "deinstall ok config-files"
}

# package NAME VERSION ARCH [STATUS]: a package in the database.
package() {
  printf 'Package: %s\nStatus: %s\nArchitecture: %s\nVersion: %s\n\n' "$1" "${4:-install ok installed}" "$3" "$2" \
    >>"$DPKG_ADMINDIR/status"
}

@test "the record names each installed package, foreign ones with their architecture, and each file's SHA-256, the source archive first" {
  run "$buildinfo" write "$dist" console-pair 1.0.0
  [ "$status" -eq 0 ]
  [ "$output" = "$record" ]
  run "$buildinfo" packages "$record"
  [ "$output" = "compiler=1.0
data=2
libc6-dev:s390x=2.36" ]
  run "$buildinfo" sums "$record"
  [ "${lines[0]}" = "$(sha256sum <"$dist/console-pair-1.0.0.tar.gz" | cut -d ' ' -f 1)  console-pair-1.0.0.tar.gz" ]
  (cd "$dist" && "$buildinfo" sums "$record" | sha256sum --quiet -c)
  [ "${#lines[@]}" -eq 3 ]
  run "$buildinfo" field "$record" SOURCE_DATE_EPOCH
  [ "$output" = 1797033600 ]
}

@test "a record without its source archive, or naming a package without its exact version, is refused" {
  rm "$dist/console-pair-1.0.0.tar.gz"
  run ! "$buildinfo" write "$dist" console-pair 1.0.0
  [[ $output == *"no console-pair-1.0.0.tar.gz"* ]]
  echo sources >"$dist/console-pair-1.0.0.tar.gz"
  "$buildinfo" write "$dist" console-pair 1.0.0
  sed -i 's/^ data (= 2),$/ data (>= 2),/' "$record"
  run ! "$buildinfo" packages "$record"
  [[ $output == *"data has no exact version"* ]]
}
