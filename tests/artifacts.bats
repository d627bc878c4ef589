#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What a build installs and ships, and the form of the programs it made.
# Environment, set by CTest: BUILD_DIR, CONFIG, CMAKE_COMMAND, OBJDUMP,
# TARGET_SYSTEM, TARGET (the compiler's triplet), MACHINES (the table of
# them), CROSSCOMPILING, PROGRAMS (the programs' names) and FILE_<program>,
# the path of each program built.

bats_require_minimum_version 1.5.0

read -ra programs <<<"$PROGRAMS"

# What `file` says of a program for this target: cmake/machines.tsv.
machine=$(awk -F '\t' -v target="$TARGET" '$1 == target {print $4}' "$MACHINES")

file_of() { local var="FILE_$1"; echo "${!var}"; }

@test "the programs are for the target's machine, word size and byte order" {
  local program form
  [[ -n $machine ]] || { echo "cmake/machines.tsv has no line for $TARGET"; return 1; }
  for program in "${programs[@]}"; do
    form=$(file -b "$(file_of "$program")")
    [[ $form =~ $machine ]] || { echo "$program: $form"; return 1; }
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
    if [[ $TARGET_SYSTEM != Windows ]]; then
      # The man page renders without a warning, with the version filled in.
      [[ -z $(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$program.1" 2>&1 >/dev/null) ]]
      run ! grep -n '@' "$prefix/share/man/man1/$program.1"
    fi
    # The installed program is the built one, and it runs from there.
    cmp "$bin/$program$ext" "$(file_of "$program")"
    if [[ $CROSSCOMPILING != TRUE ]]; then
      cmp <("$bin/$program") <("$(file_of "$program")")
      [[ -n $("$bin/$program") ]]
    fi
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
