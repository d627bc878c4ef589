#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# What a build installs and ships, and the form of the programs it made.
# Environment, set by CTest: BUILD_DIR, CONFIG, CMAKE_COMMAND, OBJDUMP,
# TARGET_SYSTEM, TARGET (the compiler's triplet), MACHINE (what file(1) must
# say of the programs of the machine the build is for; empty where
# cmake/machines.tsv has no line for it), CROSSCOMPILING,
# PROGRAMS (the programs' names), FILE_<program>, the path of each program
# built, and, where man pages are built, MANDOC and GROFF (the paths CMake
# found, or NAME-NOTFOUND).

bats_require_minimum_version 1.5.0

# shellcheck disable=SC2153 # PROGRAMS comes from CTest
read -ra programs <<<"$PROGRAMS"

file_of() { local var="FILE_$1"; echo "${!var}"; }

@test "the programs are for the target's machine, word size and byte order" {
  [[ -n $MACHINE ]] || skip "cmake/machines.tsv has no line for $TARGET"
  command -v file >/dev/null || skip "no file (apt-get install file)"
  local program form
  for program in "${programs[@]}"; do
    form=$(file -b "$(file_of "$program")")
    [[ $form =~ $MACHINE ]] || { echo "$program: $form; expected: $MACHINE"; return 1; }
    # Hard-float: arguments in VFP registers.
    if [[ $TARGET == *-gnueabihf ]]; then
      readelf -h "$(file_of "$program")" | grep -q 'hard-float ABI'
    fi
  done
}

@test "a dynamic Linux build links the C++ library it was built for" {
  [[ $TARGET_SYSTEM == Linux && $CONSOLE_PAIR_STATIC != ON ]] || skip "not a dynamic Linux build"
  local want=libstdc++ other=libc++ program needed
  [[ $CXX_FLAGS == *-stdlib=libc++* ]] && want=libc++ other=libstdc++
  for program in "${programs[@]}"; do
    needed=$(readelf -d "$(file_of "$program")" | awk '/NEEDED/ {print $5}')
    grep -q "^\[$want\.so" <<<"$needed" || { echo "$program needs: $needed"; return 1; }
    run ! grep "^\[$other\.so" <<<"$needed"
  done
}

@test "install puts the programs, their man pages and the licence where the system expects them" {
  local prefix="$BATS_TEST_TMPDIR/prefix" ext="" want=() program
  "$CMAKE_COMMAND" --install "$BUILD_DIR" --config "$CONFIG" --prefix "$prefix" >/dev/null
  if [[ $TARGET_SYSTEM == Windows ]]; then
    # One folder: the programs beside the licence and the runtimes' notice.
    ext=.exe
    want=(LICENSE.txt NOTICE.txt "${programs[@]/%/.exe}")
  else
    want=(share/doc/console-pair/LICENSE)
    # A static program carries the C and C++ runtimes: their notice comes with it.
    [[ $CONSOLE_PAIR_STATIC == ON ]] && want+=(share/doc/console-pair/NOTICE)
    for program in "${programs[@]}"; do
      want+=("bin/$program" "share/man/man1/$program.1")
    done
  fi
  diff -u <(printf '%s\n' "${want[@]}" | LC_ALL=C sort) \
    <(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)

  local bin=$prefix/bin
  [[ $TARGET_SYSTEM == Windows ]] && bin=$prefix
  for program in "${programs[@]}"; do
    # The installed program is the built one, and it runs from there.
    cmp "$bin/$program$ext" "$(file_of "$program")"
    if [[ $CROSSCOMPILING != TRUE ]]; then
      cmp <("$bin/$program") <("$(file_of "$program")")
      [[ -n $("$bin/$program") ]]
    fi
  done
}

@test "the installed man pages: no warning from mandoc's lint, groff or man, the version filled in, a NAME line that whatis reads" {
  [[ $TARGET_SYSTEM != Windows ]] || skip "not a build with man pages"
  # A tool missing here skips the test (a build without the tests' tools
  # still builds), and the reason names the Debian package that brings it.
  [[ -x ${MANDOC:-} ]] || skip "no mandoc (apt-get install mandoc)"
  [[ -x ${GROFF:-} ]] || skip "no groff (apt-get install groff-base)"
  { command -v man && command -v lexgrog; } >/dev/null || skip "no man or lexgrog (apt-get install man-db)"
  local prefix="$BATS_TEST_TMPDIR/prefix" program page
  "$CMAKE_COMMAND" --install "$BUILD_DIR" --config "$CONFIG" --prefix "$prefix" >/dev/null
  for program in "${programs[@]}"; do
    page=$prefix/share/man/man1/$program.1
    "$MANDOC" -T lint -W style "$page"
    [[ -z $(LC_ALL=C.UTF-8 "$GROFF" -ww -z -man -t -K utf8 "$page" 2>&1) ]]
    [[ -z $(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ]]
    run ! grep -n '@' "$page"
    LC_ALL=C.UTF-8 lexgrog "$page" | grep -q ": \"$program - "
  done
}

@test "Windows programs are console programs that need only system DLLs" {
  [[ $TARGET_SYSTEM == Windows ]] || skip "not a Windows build"
  local program headers
  for program in "${programs[@]}"; do
    headers=$("$OBJDUMP" -p "$(file_of "$program")")
    grep -q 'Subsystem.*(Windows CUI)' <<<"$headers"
    diff -u <(printf '%s\n' KERNEL32.dll msvcrt.dll) \
      <(awk '/DLL Name:/ {print $3}' <<<"$headers" | sort)
  done
}
