#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# How the project behaves for those who build it outside its presets.
# Environment, set by CTest: SOURCE_DIR, CMAKE_COMMAND, CTEST_COMMAND and
# PROGRAMS (the programs' names).

bats_require_minimum_version 1.5.0

setup() {
  # shellcheck disable=SC2153 # PROGRAMS comes from CTest
  read -ra programs <<<"$PROGRAMS"
}

@test "a plain configure gives optimised, dynamically linked programs that print their lines" {
  local build="$BATS_TEST_TMPDIR/build"
  "$CMAKE_COMMAND" -S "$SOURCE_DIR" -B "$build" >/dev/null
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"
  "$CMAKE_COMMAND" --build "$build" >/dev/null
  local program
  for program in "${programs[@]}"; do
    readelf -d "$build/$program/$program" | grep -q NEEDED
    [[ $("$build/$program/$program") == "$(<"$SOURCE_DIR/tests/expected/$program.txt")" ]]
  done
}

# parent DIR CMAKE...: a parent project in DIR that takes this one in as a
# subdirectory; CMAKE comes after its project().
parent() {
  mkdir "$1"
  cat >"$1/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
$2
add_subdirectory("$SOURCE_DIR" console_pair)
CMAKE
}

@test "as a subdirectory it leaves the parent's packaging, build type and tests alone, and says developer mode is off" {
  local dir="$BATS_TEST_TMPDIR/parent"
  parent "$dir" 'set(CPACK_PACKAGE_NAME parent-package)
include(CPack)
enable_testing()'
  run "$CMAKE_COMMAND" -S "$dir" -B "$dir/build" -DCONSOLE_PAIR_DEVELOPER_MODE=ON
  [[ $status -eq 0 ]]
  [[ $output == *"CONSOLE_PAIR_DEVELOPER_MODE is ignored"* ]]
  grep -q 'set(CPACK_PACKAGE_NAME "parent-package")' "$dir/build/CPackConfig.cmake"
  run ! grep console-pair "$dir/build/CPackConfig.cmake"
  grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$dir/build/CMakeCache.txt"
  [[ $(cd "$dir/build" && ctest -N | tail -n 1) == 'Total Tests: 0' ]]
}

@test "a parent installs the programs with its own files, or leaves them out by component" {
  local dir="$BATS_TEST_TMPDIR/parent" program
  parent "$dir" 'install(FILES CMakeLists.txt DESTINATION share/parent COMPONENT parent)'
  "$CMAKE_COMMAND" -S "$dir" -B "$dir/build" >/dev/null
  "$CMAKE_COMMAND" --build "$dir/build" >/dev/null
  "$CMAKE_COMMAND" --install "$dir/build" --prefix "$dir/all" >/dev/null
  "$CMAKE_COMMAND" --install "$dir/build" --prefix "$dir/own" --component parent >/dev/null
  for program in "${programs[@]}"; do
    [[ -x $dir/all/bin/$program ]]
  done
  diff -u <(echo share/parent/CMakeLists.txt) <(cd "$dir/own" && find . -type f | sed 's|^\./||')
}

# vendor_gcc FILE: writes FILE, this machine's GCC, naming its machine as
# Fedora's GCC does (x86_64-redhat-linux): one cmake/machines.tsv does not list.
vendor_gcc() {
  printf '%s\n' '#!/usr/bin/env bash' '[[ $* == -dumpmachine ]] && { echo x86_64-redhat-linux; exit; }' \
    "exec $(command -v g++) \"\$@\"" >"$1"
  chmod +x "$1"
}

@test "with a compiler that names its vendor, as Fedora's GCC does, the tests pass, and skip what only cmake/machines.tsv tells" {
  local build="$BATS_TEST_TMPDIR/build" cxx="$BATS_TEST_TMPDIR/g++" program
  vendor_gcc "$cxx"
  run -0 "$CMAKE_COMMAND" -S "$SOURCE_DIR" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCONSOLE_PAIR_DEVELOPER_MODE=ON -DCONSOLE_PAIR_STATIC=ON
  # No archive is named after it.
  [[ $output == *"No release archive (cpack): cmake/machines.tsv has no line for x86_64-redhat-linux"* ]]
  [[ ! -e $build/CPackConfig.cmake ]]
  "$CMAKE_COMMAND" --build "$build" >/dev/null
  run -0 "$CTEST_COMMAND" --test-dir "$build" -R '^(cases\.|artifacts$|package\.archive$)' -V
  for program in "${programs[@]}"; do
    [[ $output =~ Test\ +#[0-9]+:\ cases\.$program\ \.+\ +Passed ]] || { echo "$output"; return 1; }
  done
  grep -qF "ok 1 the programs are for the target's machine, word size and byte order # skip cmake/machines.tsv has no line for x86_64-redhat-linux" <<<"$output"
  grep -qF "# skip cmake/machines.tsv has no line for x86_64-redhat-linux: no release archive is named for it" <<<"$output"
}

@test "a build that names its machine (CONSOLE_PAIR_TRIPLET) stops at configure if cmake/machines.tsv has no line for it" {
  local cxx="$BATS_TEST_TMPDIR/g++"
  vendor_gcc "$cxx"
  run ! "$CMAKE_COMMAND" -S "$SOURCE_DIR" -B "$BATS_TEST_TMPDIR/build" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCONSOLE_PAIR_TRIPLET=x86_64-redhat-linux
  [[ $output == *"cmake/machines.tsv has no line for x86_64-redhat-linux"* ]]
}
