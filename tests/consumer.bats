#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# How the project behaves for those who build it outside its presets.
# Environment, set by CTest: SOURCE_DIR and CMAKE_COMMAND.

bats_require_minimum_version 1.5.0

@test "a plain configure gives optimised, dynamically linked programs that print their lines" {
  local build="$BATS_TEST_TMPDIR/build"
  "$CMAKE_COMMAND" -S "$SOURCE_DIR" -B "$build" >/dev/null
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"
  "$CMAKE_COMMAND" --build "$build" >/dev/null
  local program
  for program in show_values pointer_distance; do
    readelf -d "$build/$program/$program" | grep -q NEEDED
  done
  [[ $("$build/show_values/show_values") == '98.343 0' ]]
  [[ $("$build/pointer_distance/pointer_distance") == '-3' ]]
}

@test "as a subdirectory it leaves the parent's packaging, build type and tests alone" {
  local parent="$BATS_TEST_TMPDIR/parent"
  mkdir "$parent"
  cat >"$parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
set(CPACK_PACKAGE_NAME parent-package)
include(CPack)
enable_testing()
add_subdirectory("$SOURCE_DIR" console_pair)
CMAKE
  "$CMAKE_COMMAND" -S "$parent" -B "$parent/build" -DCONSOLE_PAIR_DEVELOPER_MODE=ON >/dev/null
  grep -q 'set(CPACK_PACKAGE_NAME "parent-package")' "$parent/build/CPackConfig.cmake"
  ! grep -q console-pair "$parent/build/CPackConfig.cmake"
  grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$parent/build/CMakeCache.txt"
  [[ $(cd "$parent/build" && ctest -N | tail -n 1) == 'Total Tests: 0' ]]
}
