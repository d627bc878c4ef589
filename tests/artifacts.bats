#!/usr/bin/env bats
# What a build installs and ships. Environment, set by CTest: BUILD_DIR,
# CMAKE_COMMAND, CPACK_COMMAND, OBJDUMP, TARGET_SYSTEM, CROSSCOMPILING.

bats_require_minimum_version 1.5.0

programs=(show_values pointer_distance)

@test "install puts the programs in bin/ and their man pages in share/man/man1/" {
  local prefix="$BATS_TEST_TMPDIR/prefix" ext=""
  [[ $TARGET_SYSTEM == Windows ]] && ext=.exe
  "$CMAKE_COMMAND" --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
  diff -u <(printf '%s\n' \
    "bin/pointer_distance$ext" "bin/show_values$ext" \
    share/man/man1/pointer_distance.1 share/man/man1/show_values.1) \
    <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)

  local program
  for program in "${programs[@]}"; do
    # The man page renders without a warning.
    [[ -z $(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$program.1" 2>&1 >/dev/null) ]]
    # The installed program is the built one, and it runs from there.
    cmp "$prefix/bin/$program$ext" "$BUILD_DIR/$program/$program$ext"
    if [[ $CROSSCOMPILING != TRUE ]]; then
      cmp <("$prefix/bin/$program") <("$BUILD_DIR/$program/$program")
      [[ -n $("$prefix/bin/$program") ]]
    fi
  done
}

@test "the .deb holds the two programs and their man pages, in /usr" {
  [[ $TARGET_SYSTEM == Windows ]] && skip "Windows builds are packaged as .zip"
  local out="$BATS_TEST_TMPDIR/packages"
  (cd "$BUILD_DIR" && "$CPACK_COMMAND" -G DEB -B "$out" >/dev/null)
  local deb=("$out"/*.deb)
  [[ $(dpkg-deb -f "${deb[0]}" Package) == console-pair ]]
  diff -u <(printf '%s\n' ./usr/ ./usr/bin/ ./usr/bin/pointer_distance ./usr/bin/show_values \
    ./usr/share/ ./usr/share/man/ ./usr/share/man/man1/ \
    ./usr/share/man/man1/pointer_distance.1 ./usr/share/man/man1/show_values.1) \
    <(dpkg-deb -c "${deb[0]}" | awk '{print $6}' | sort)
}

@test "Windows programs are PE32 console programs for i386 that need only system DLLs" {
  [[ $TARGET_SYSTEM == Windows ]] || skip "not a Windows build"
  local program headers
  for program in "${programs[@]}"; do
    headers=$("$OBJDUMP" -p "$BUILD_DIR/$program/$program.exe")
    grep -q 'file format pei-i386' <<<"$headers"
    grep -q 'Subsystem.*(Windows CUI)' <<<"$headers"
    diff -u <(printf '%s\n' KERNEL32.dll msvcrt.dll) \
      <(awk '/DLL Name:/ {print $3}' <<<"$headers" | sort)
  done
}
