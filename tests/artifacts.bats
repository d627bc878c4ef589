#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What a build installs and ships, and the form of the programs it made.
# Environment, set by CTest: BUILD_DIR, CONFIG, CMAKE_COMMAND, CPACK_COMMAND,
# OBJDUMP, TARGET_SYSTEM, TARGET_PROCESSOR, CROSSCOMPILING, and FILE_<program>,
# the path of each program built.

bats_require_minimum_version 1.5.0

programs=(show_values pointer_distance)

# What `file` says of a program, by system and processor: machine, word size
# and byte order, and for Windows the PE flavour and console subsystem.
declare -gA header=(
  [Linux-x86_64]='ELF 64-bit LSB .*x86-64'
  [Linux-i686]='ELF 32-bit LSB .*Intel 80386'
  [Linux-aarch64]='ELF 64-bit LSB .*ARM aarch64'
  [Linux-arm]='ELF 32-bit LSB .*ARM, EABI5'
  [Linux-s390x]='ELF 64-bit MSB .*IBM S/390'
  [Linux-powerpc]='ELF 32-bit MSB .*PowerPC'
  [Linux-riscv64]='ELF 64-bit LSB .*RISC-V'
  [Windows-i686]='PE32 executable \(console\) Intel 80386'
  [Windows-x86_64]='PE32\+ executable \(console\) x86-64'
)
# Debian's name for each processor.
declare -gA deb_arch=(
  [x86_64]=amd64 [i686]=i386 [aarch64]=arm64 [arm]=armhf [s390x]=s390x
  [powerpc]=powerpc [riscv64]=riscv64
)

file_of() { local var="FILE_$1"; echo "${!var}"; }

@test "the programs are for the target's machine, word size and byte order" {
  local key="$TARGET_SYSTEM-$TARGET_PROCESSOR" program form
  [[ -n ${header[$key]:-} ]] || { echo "no expected header for $key"; return 1; }
  for program in "${programs[@]}"; do
    form=$(file -b "$(file_of "$program")")
    [[ $form =~ ${header[$key]} ]] || { echo "$program: $form"; return 1; }
    # Hard-float: arguments in VFP registers.
    if [[ $key == Linux-arm ]]; then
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
    ! grep -q "^\[$other\.so" <<<"$needed"
  done
}

@test "install puts the programs, their man pages and the licence where the system expects them" {
  local prefix="$BATS_TEST_TMPDIR/prefix" ext="" want=()
  "$CMAKE_COMMAND" --install "$BUILD_DIR" --config "$CONFIG" --prefix "$prefix" >/dev/null
  if [[ $TARGET_SYSTEM == Windows ]]; then
    # One folder: the programs beside the licence and the runtimes' notice.
    ext=.exe
    want=(LICENSE.txt NOTICE.txt pointer_distance.exe show_values.exe)
  else
    want=(bin/pointer_distance bin/show_values share/doc/console-pair/LICENSE)
    # A static program carries the C and C++ runtimes: their notice comes with it.
    [[ $CONSOLE_PAIR_STATIC == ON ]] && want+=(share/doc/console-pair/NOTICE)
    want+=(share/man/man1/pointer_distance.1 share/man/man1/show_values.1)
  fi
  diff -u <(printf '%s\n' "${want[@]}") <(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)

  local program bin=$prefix/bin
  [[ $TARGET_SYSTEM == Windows ]] && bin=$prefix
  for program in "${programs[@]}"; do
    if [[ $TARGET_SYSTEM != Windows ]]; then
      # The man page renders without a warning, with the version filled in.
      [[ -z $(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$program.1" 2>&1 >/dev/null) ]]
      ! grep -n '@' "$prefix/share/man/man1/$program.1"
    fi
    # The installed program is the built one, and it runs from there.
    cmp "$bin/$program$ext" "$(file_of "$program")"
    if [[ $CROSSCOMPILING != TRUE ]]; then
      cmp <("$bin/$program") <("$(file_of "$program")")
      [[ -n $("$bin/$program") ]]
    fi
  done
}

@test "the .deb holds the programs, gzipped man pages and Debian's doc files, in /usr, for the target's architecture" {
  [[ $TARGET_SYSTEM == Windows ]] && skip "Windows builds are packaged as .zip"
  local out="$BATS_TEST_TMPDIR/packages"
  (cd "$BUILD_DIR" && "$CPACK_COMMAND" -G DEB -C "$CONFIG" -B "$out" >/dev/null)
  local deb=("$out"/*.deb)
  [[ ${#deb[@]} -eq 1 ]]
  [[ $(dpkg-deb -f "${deb[0]}" Package) == console-pair ]]
  [[ $(dpkg-deb -f "${deb[0]}" Architecture) == "${deb_arch[$TARGET_PROCESSOR]}" ]]
  local doc=./usr/share/doc/console-pair/ notice=()
  [[ $CONSOLE_PAIR_STATIC == ON ]] && notice=("${doc}NOTICE")
  diff -u <(printf '%s\n' ./ ./usr/ ./usr/bin/ ./usr/bin/pointer_distance ./usr/bin/show_values \
    ./usr/share/ ./usr/share/doc/ "$doc" "${notice[@]}" "${doc}changelog.gz" "${doc}copyright" \
    ./usr/share/man/ ./usr/share/man/man1/ \
    ./usr/share/man/man1/pointer_distance.1.gz ./usr/share/man/man1/show_values.1.gz) \
    <(dpkg-deb -c "${deb[0]}" | awk '{print $6}' | LC_ALL=C sort)
  # Owned by root, directories and programs 0755, the rest 0644, whatever
  # the umask the build ran under.
  diff -u <(printf '%s\n' '-rw-r--r-- root/root' '-rwxr-xr-x root/root' 'drwxr-xr-x root/root') \
    <(dpkg-deb -c "${deb[0]}" | awk '{print $1, $2}' | LC_ALL=C sort -u)

  local tree="$BATS_TEST_TMPDIR/tree" version gz
  dpkg-deb -x "${deb[0]}" "$tree"
  version=$(dpkg-deb -f "${deb[0]}" Version)
  # gzip -9n: maximum compression, no file name, no time.
  for gz in "$tree"/usr/share/man/man1/*.gz "$tree/usr/share/doc/console-pair/changelog.gz"; do
    [[ $(file -b "$gz") =~ ^'gzip compressed data, max compression, from Unix, original size' ]] ||
      { file "$gz"; return 1; }
  done
  # The package, its changelog and its man pages name one version.
  [[ $(zcat "$tree/usr/share/doc/console-pair/changelog.gz" | head -n 1) == "console-pair ($version) "* ]]
  for program in "${programs[@]}"; do
    zcat "$tree/usr/share/man/man1/$program.1.gz" | grep -q "^\.TH .* \"console_pair $version\" "
  done
  grep -qx 'License: Expat' "$tree/usr/share/doc/console-pair/copyright"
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
