# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by the scripts that run README.md's commands as a user meets them
# (tests/autopkgtest, tests/readme-commands):
#
#   readme_blocks README DIR   writes each code block of README (indented by
#                              four spaces after a blank line, or fenced) to
#                              DIR/1, DIR/2, ..., and prints a line for each:
#                              N, its key and its user, tab-separated
#   readme_where KEY           where the block KEY runs (readme_table)
#   readme_accounted README    every block of README is in readme_table, and
#                              every block there is in README
#   readme_needs README HEADING
#                              the Debian packages that the text of README's
#                              section HEADING says its commands need, as
#                              "Debian: `apt-get install PACKAGE...`", one a
#                              line
#   readme_lines FILE          a block's lines, each with the lines it
#                              continues with a backslash, one a line
#   readme_fill                stdin to stdout with the placeholders filled:
#                              <version>, <arch>, <URL of the newest release>
#                              from README_VERSION, README_ARCH, README_URL;
#                              fails if a placeholder is left
#
# A block's key is the heading of its section and the first two words of its
# first line ("Verify: gpg --dearmor"), so that blocks can be moved, edited
# and added without renumbering the others. Its user is root where the text
# between it and the heading or block before it says "as root"; otherwise
# an ordinary user. A line that ends with a comment that says "as root" is
# run by root whoever runs the rest of its block.

# readme_table: every block of README.md, by key, and where it runs:
#   base      in a testbed of Debian's base release (packaging/facts.bash:
#             debian base)
#   testbeds  in a testbed of the base and of each testbed release
#   host      on the machine that made the release
#   -         nowhere, for the reason that follows
readme_table() {
  cat <<'EOF'
Build and run: cmake --workflow	base
Build and run: cmake -S	base
Test: tests/matrix	-	it is CI's own command (.ci/run)
Releases: packaging/release	-	tests/matrix runs it (its release target, tests/dist)
Verify: gpg --dearmor	base
Rebuild: tar -xzf	host	on the machine that made the release, whose every file it must make again
Install and remove: tar -xzf	testbeds
Install and remove: apt install	testbeds
Install and remove: dpkg-source -x	testbeds
Install with apt: gpg --show-keys	testbeds
Install with apt: apt remove	testbeds	run by the block before it, as its removal
Exit status and errors: show_values: write	-	not a command: the line a program writes when it cannot write
EOF
}

readme_blocks() {
  local readme=$1 dir=$2
  mkdir -p "$dir" && awk -v dir="$dir" '
    function flush(   key, words, n, i) {
      if (!inblock) return
      while (nlines && lines[nlines] ~ /^[ \t]*$/) nlines--
      inblock = 0
      if (!nlines) return
      count++
      file = dir "/" count
      printf "" >file
      for (i = 1; i <= nlines; i++) print lines[i] >file
      close(file)
      n = split(lines[1], words, " ")
      key = heading ": " words[1] (n > 1 ? " " words[2] : "")
      printf "%d\t%s\t%s\n", count, key, (tolower(prose) ~ /as root/ ? "root" : "user")
      prose = ""
    }
    fenced {
      if ($0 ~ /^ *```/) { fenced = 0; flush(); blank = 0; next }
      lines[++nlines] = $0; next
    }
    /^ *```/ { flush(); fenced = 1; inblock = 1; nlines = 0; next }
    inblock && (/^    / || /^[ \t]*$/) { sub(/^    /, ""); lines[++nlines] = $0; next }
    inblock { flush() }
    blank && /^    / { inblock = 1; nlines = 0; sub(/^    /, ""); lines[++nlines] = $0; next }
    /^#+ / { heading = $0; sub(/^#+ +/, "", heading); prose = ""; blank = 0; next }
    { prose = prose " " $0; blank = ($0 ~ /^[ \t]*$/) }
    END { flush() }
  ' "$readme"
}

readme_where() {
  readme_table | awk -F '\t' -v key="$1" '$1 == key {print $2; found = 1} END {exit !found}'
}

readme_accounted() {
  local dir status=0
  dir=$(mktemp -d) || return
  diff <(readme_blocks "$1" "$dir" | cut -f 2 | LC_ALL=C sort) <(readme_table | cut -f 1 | LC_ALL=C sort) |
    sed -n 's/^< /README block run by no test and excluded by none (tests\/readme.bash): /p
            s/^> /tests\/readme.bash names a block README does not have: /p' | grep . && status=1
  [[ -z $(readme_blocks "$1" "$dir" | cut -f 2 | uniq -d) ]] || { echo "two README blocks with one key"; status=1; }
  rm -rf "$dir"
  return "$status"
}

readme_needs() {
  # shellcheck disable=SC2016 # the backticks are README's own
  awk -v heading="$2" '
    /^#+ / {
      name = $0
      sub(/^#+ +/, "", name)
      on = (name == heading)
      next
    }
    on
  ' "$1" | tr -s ' \n' '  ' |
    grep -o 'Debian: `apt-get install [^`]*`' | tr -d '`' | cut -d ' ' -f 4- | tr ' ' '\n'
}

readme_lines() {
  awk '{ line = line $0 } /\\$/ { sub(/\\$/, "", line); next } { print line; line = "" } END { if (line != "") print line }' "$1"
}

readme_fill() {
  local text fill=()
  [[ -z ${README_VERSION:-} ]] || fill+=(-e "s|<version>|$README_VERSION|g")
  [[ -z ${README_ARCH:-} ]] || fill+=(-e "s|<arch>|$README_ARCH|g")
  [[ -z ${README_URL:-} ]] || fill+=(-e "s|<URL of the newest release>|$README_URL|g")
  text=$(sed "${fill[@]}") || return
  if grep -o '<[A-Za-z][A-Za-z ]*>' <<<"$text"; then
    echo "a placeholder above is left unfilled" >&2
    return 1
  fi
  printf '%s\n' "$text"
}
