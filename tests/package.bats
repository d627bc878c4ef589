#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# A build's release archive, as the `package` fixture packed and unpacked it
# (tests/pack.cmake). Environment, set by CTest: PACKAGE_DIR, ARCHIVE_NAME
# (empty where the build makes no archive), TARGET (the compiler's triplet),
# TARGET_SYSTEM, PROGRAMS, MACHINE (what file(1) must say of the programs),
# VERSION, SOURCE_DIR, OBJDUMP and MODEL (runtimes.json: what the build read
# of the runtimes in the programs, packaging/runtimes/).

bats_require_minimum_version 1.5.0

setup() {
  # cmake/packaging.cmake names archives only after the table's machines.
  [[ -n $ARCHIVE_NAME ]] || skip "cmake/machines.tsv has no line for $TARGET: no release archive is named for it"
  # shellcheck disable=SC2153 # PROGRAMS comes from CTest
  read -ra programs <<<"$PROGRAMS"
  top=$PACKAGE_DIR/unpacked/$ARCHIVE_NAME
  if [[ $TARGET_SYSTEM == Windows ]]; then
    archive=$PACKAGE_DIR/$ARCHIVE_NAME.zip
    bins=("${programs[@]/#/$top/}") && bins=("${bins[@]/%/.exe}")
    notice=$top/NOTICE.txt
  else
    archive=$PACKAGE_DIR/$ARCHIVE_NAME.tar.gz
    bins=("${programs[@]/#/$top/bin/}")
    notice=$top/NOTICE
  fi
}

# runtimes: a line for each runtime of the model: its id, Debian package and
# licence, separated by tabs.
runtimes() {
  /usr/bin/python3 -c 'import json, sys
for r in json.load(open(sys.argv[1]))["runtimes"]:
    print(r["id"], r["package"]["name"], r["licence"], sep="\t")' "$MODEL"
}

# skip_without_model: skips the test when the build had no Debian package
# database to read the model from (packaging/runtimes/runtimes.py).
skip_without_model() {
  [[ $(tr -d '[:space:]' <"$MODEL") != null ]] ||
    skip "built without reading Debian's package database (no dpkg-query, python3-debian or Jinja2): the notice cannot name the runtimes' versions nor carry their licences"
}

# members: the archive's members, mode, owner where it keeps one, and name.
members() {
  case $archive in
    *.tar.gz) tar -tvzf "$archive" --numeric-owner | awk '{print $1, $2, $6}' ;;
    *.zip) zipinfo "$archive" | awk 'NR > 2 && /^[-d]/ {print $1, $9}' ;;
  esac | LC_ALL=C sort
}

@test "one top folder named like the archive, with fixed modes and owners" {
  local want=() program
  if [[ $TARGET_SYSTEM == Windows ]]; then
    want=("-rw-r--r-- $ARCHIVE_NAME/LICENSE.txt" "-rw-r--r-- $ARCHIVE_NAME/NOTICE.txt"
      "-rw-r--r-- $ARCHIVE_NAME/README.txt")
    for program in "${programs[@]}"; do
      want+=("-rwxr-xr-x $ARCHIVE_NAME/$program.exe")
    done
  else
    want=("drwxr-xr-x 0/0 $ARCHIVE_NAME/" "-rw-r--r-- 0/0 $ARCHIVE_NAME/LICENSE"
      "-rw-r--r-- 0/0 $ARCHIVE_NAME/NOTICE" "-rw-r--r-- 0/0 $ARCHIVE_NAME/README"
      "drwxr-xr-x 0/0 $ARCHIVE_NAME/bin/" "drwxr-xr-x 0/0 $ARCHIVE_NAME/share/"
      "drwxr-xr-x 0/0 $ARCHIVE_NAME/share/man/" "drwxr-xr-x 0/0 $ARCHIVE_NAME/share/man/man1/")
    for program in "${programs[@]}"; do
      want+=("-rwxr-xr-x 0/0 $ARCHIVE_NAME/bin/$program" "-rw-r--r-- 0/0 $ARCHIVE_NAME/share/man/man1/$program.1")
    done
  fi
  diff -u <(printf '%s\n' "${want[@]}" | LC_ALL=C sort) <(members)
}

@test "the text files: the project's licence, and on Windows every line ends in CR LF" {
  local file
  if [[ $TARGET_SYSTEM == Windows ]]; then
    cmp "$top/LICENSE.txt" <(sed 's/$/\r/' "$SOURCE_DIR/LICENSE")
    for file in README LICENSE NOTICE; do
      [[ -s $top/$file.txt ]]
      run ! grep -n $'[^\r]$\\|^$' "$top/$file.txt"
    done
  else
    cmp "$top/LICENSE" "$SOURCE_DIR/LICENSE"
    for file in README LICENSE NOTICE; do
      run ! grep -n $'\r' "$top/$file"
    done
  fi
}

# entry_facts: for each runtime of the model, the number of its entry in the
# notice and what the entry says of it, a fact a line, separated by a tab;
# a fact that starts with ! is what the entry must not say.
entry_facts() {
  /usr/bin/python3 -c 'import json, sys
for number, r in enumerate(json.load(open(sys.argv[1]))["runtimes"], start=1):
    package, source, built_by = r["package"], r["source"], r["package"]["source"]
    print(number, f"{number}. " + r["title"] + " ", sep="\t")
    print(number, "Licence: " + r["licence"] + ": " + r["terms"] + " ", sep="\t")
    print(number, "Upstream version: " + r["upstream_version"] + " ", sep="\t")
    print(number, "Debian source: " + source["name"] + " " + source["version"] + " ", sep="\t")
    print(number, "Debian package: " + package["name"] + " " + package["version"] + " ", sep="\t")
    if r["built_by_another_source"]:
        print(number, "(built by the source package " + built_by["name"] + " " + built_by["version"] + ") ", sep="\t")
    else:
        print(number, "!(built by the source package", sep="\t")' "$MODEL"
}

# notice_entry N: the notice's entry numbered N, its lines joined by single
# spaces, whatever its layout.
notice_entry() {
  tr -d '\r' <"$notice" | awk -v n="$1. " 'BEGIN { RS = "" } index($0, n) == 1 { print; exit }' | tr -s ' \n' '  '
}

@test "the notice is the model's, and names each runtime with its versions and licence" {
  skip_without_model
  local number fact entry
  # What packaging/runtimes/runtimes.py writes from the build's model, line ends aside.
  "$SOURCE_DIR/packaging/runtimes/runtimes.py" notice-of "$MODEL" "$BATS_TEST_TMPDIR/NOTICE"
  diff -u --label "the notice of $MODEL" --label "$notice" "$BATS_TEST_TMPDIR/NOTICE" <(tr -d '\r' <"$notice")
  while IFS=$'\t' read -r number fact; do
    entry="$(notice_entry "$number") "
    if [[ $fact == '!'* ]]; then
      [[ $entry != *"${fact#!}"* ]] || { echo "entry $number of $notice, $entry, says: ${fact#!}"; return 1; }
    elif [[ $entry != *"$fact"* ]]; then
      echo "entry $number of $notice, $entry, does not say: $fact"
      return 1
    fi
  done < <(entry_facts)
}

@test "the notice carries each licence in full" {
  skip_without_model
  local text want squeezed
  squeezed=$(tr -d '\r' <"$notice" | tr -s ' ')
  want=("The GNU C++ Library (libstdc++)" "libgcc" "Debian source: gcc-" "GNU GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007"
    "GCC RUNTIME LIBRARY EXCEPTION" "Version 3.1, 31 March 2009"
    "How to Apply These Terms to Your New Programs" "Eligible Compilation Process")
  if [[ $TARGET_SYSTEM == Windows ]]; then
    want+=("Zope Public License, version 2.1 (ZPL-2.1)" "Redistributions in binary form must reproduce the accompanying"
      "Lucent Technologies" "David M. Gay")
  else
    want+=("1. The GNU C Library (glibc)" "Debian source: glibc " "GNU LESSER GENERAL PUBLIC LICENSE"
      "Version 2.1, February 1999" "How to Apply These Terms to Your New Libraries"
      "console-pair-$VERSION.tar.gz")
  fi
  for text in "${want[@]}"; do
    [[ $squeezed == *"$text"* ]] || { echo "$notice does not hold: $text"; return 1; }
  done
}

@test "the model lists each licence its runtimes name, and the notice carries the titles and texts the model holds" {
  skip_without_model
  # The licences in the order the runtimes first name them, each with the
  # runtimes under it; then the notice of the model with each text marked.
  /usr/bin/python3 -c 'import json, re, sys
model = json.load(open(sys.argv[1]))
named = {}
for r in model["runtimes"]:
    for word in re.split(r"[\s()]+", r["licence"]):
        if word and word not in ("AND", "OR", "WITH"):
            named.setdefault(word, []).append(r["id"])
got = [(l["id"], l["runtimes"]) for l in model["licences"]]
if got != list(named.items()) or not all(l["text"].strip() for l in model["licences"]):
    sys.exit(f"the model lists the licences {got}; its runtimes name {list(named.items())}")
for l in model["licences"]:
    l["text"] = "The text of " + l["id"] + ", as the model holds it."
json.dump(model, open(sys.argv[2], "w"))' "$MODEL" "$BATS_TEST_TMPDIR/marked.json"
  "$SOURCE_DIR/packaging/runtimes/runtimes.py" notice-of "$BATS_TEST_TMPDIR/marked.json" "$BATS_TEST_TMPDIR/NOTICE"
  # Each licence's section as the model gives it: its title with the
  # runtimes under it, then its text.
  /usr/bin/python3 -c 'import json, sys
for l in json.load(open(sys.argv[1]))["licences"]:
    print(l["title"] + " (" + ", ".join(l["runtimes"]) + ")")
    print("The text of " + l["id"] + ", as the model holds it.")' "$MODEL" >"$BATS_TEST_TMPDIR/sections"
  diff -u "$BATS_TEST_TMPDIR/sections" <(grep -xF -f "$BATS_TEST_TMPDIR/sections" "$BATS_TEST_TMPDIR/NOTICE")
}

@test "each runtime's licence in the model is one licensecheck reads in its Debian package's copyright file" {
  skip_without_model
  local lines id package licence copyright found word words
  lines=$(runtimes)
  command -v licensecheck >/dev/null || { echo "this check needs licensecheck (apt-get install licensecheck)"; return 1; }
  while IFS=$'\t' read -r id package licence; do
    copyright=/usr/share/doc/$package/copyright
    found=$(licensecheck --shortname-scheme=spdx --lines=0 "$copyright") || return
    found=" $(tr '()' '  ' <<<"${found#"$copyright: "}") "
    read -ra words <<<"$licence"
    for word in "${words[@]}"; do
      case $word in
        AND | OR | WITH) ;;
        # A licence of our naming: the copyright file's DEP-5 paragraph of that name.
        LicenseRef-*) grep -qxF "License: ${word#LicenseRef-}" "$copyright" ||
          { echo "$id is under $word, but $copyright has no License: ${word#LicenseRef-}"; return 1; } ;;
        *) [[ $found == *" $word "* ]] ||
          { echo "$id is under $word, but licensecheck reads in $copyright:$found"; return 1; } ;;
      esac
    done
  done <<<"$lines"
}

@test "the programs are stripped, for the machine the build is for, and static on Linux" {
  command -v file >/dev/null || skip "no file (apt-get install file)"
  local program form
  for program in "${bins[@]}"; do
    form=$(file -b "$program")
    [[ $form =~ $MACHINE ]] || { echo "$program: $form; expected: $MACHINE"; return 1; }
    if [[ $TARGET_SYSTEM != Windows ]]; then
      [[ $form == *"statically linked"* && $form == *", stripped"* ]] || { echo "$program: $form"; return 1; }
    fi
  done
}

@test "the .exe files: stripped, ASLR, NX, terminal-server aware, system DLLs only, version resource" {
  [[ $TARGET_SYSTEM == Windows ]] || skip "not a Windows build"
  local exe headers strings flag want flags=(DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
  [[ $MACHINE == PE32+* ]] && flags+=(HIGH_ENTROPY_VA)
  for exe in "${bins[@]}"; do
    headers=$("$OBJDUMP" -p "$exe")
    grep -q 'symbols stripped' <<<"$headers" || { echo "$exe: not stripped"; return 1; }
    grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || { echo "$exe: not a console program"; return 1; }
    for flag in "${flags[@]}"; do
      grep -q "$flag" <<<"$headers" || { echo "$exe: no $flag"; return 1; }
    done
    diff -u <(printf '%s\n' KERNEL32.dll msvcrt.dll) <(awk '/DLL Name:/ {print $3}' <<<"$headers" | sort)
    strings=$(strings -el "$exe" | tr '\n' '|')
    for want in "FileVersion|$VERSION|" "ProductVersion|$VERSION|" "ProductName|console-pair|" \
      "OriginalFilename|$(basename "$exe")|" "FileDescription|$(basename "$exe" .exe): " "LegalCopyright|Copyright "; do
      [[ $strings == *"$want"* ]] || { echo "$exe: no version resource entry $want"; return 1; }
    done
  done
}
