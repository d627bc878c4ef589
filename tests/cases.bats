#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# The case table. Each case starts the program under test as a process of its
# own, the way a shell would, and checks the exact bytes it wrote to stdout and
# stderr and its exit status.
#
# CASES_TARGET names a file, written by CMake for one program of one build:
#   program_name   the program; expected/<program_name>.txt holds its line
#   program_cmd    array: the command that starts it, emulator first if any
#   line_end       the target's line end
#   target_system  Linux or Windows
#   bound          seconds a single run may take before it counts as hung
#
# shellcheck disable=SC2154 # those are set by the file CASES_TARGET names

bats_require_minimum_version 1.5.0

setup() {
  # shellcheck source=/dev/null
  source "$CASES_TARGET"
  # The line, without its line end, is the one in expected/.
  line="$(<"$BATS_TEST_DIRNAME/expected/$program_name.txt")$line_end"
  out="$BATS_TEST_TMPDIR/stdout"
  err="$BATS_TEST_TMPDIR/stderr"
  # A lost line: stderr gets this, the system's text for the error and a line end.
  lost="$program_name: write error: "
  # msvcrt reports a write to a pipe without a reader (ERROR_NO_DATA) as
  # EINVAL, not EPIPE.
  broken_pipe="Broken pipe"
  [[ $target_system == Windows ]] && broken_pipe="Invalid argument"
  env_opts=()
}

# start [args...]: runs the program with the caller's stdin and stdout, stderr
# to $err, env(1) options from env_opts, and records the exit status.
start() {
  local status=0
  timeout -k 5 "$bound" env "${env_opts[@]}" "${program_cmd[@]}" "$@" 2>"$err" || status=$?
  echo "$status" >"$BATS_TEST_TMPDIR/status"
}

# same_bytes FILE EXPECTED WHAT: FILE holds exactly EXPECTED.
same_bytes() {
  printf '%s' "$2" >"$BATS_TEST_TMPDIR/expected"
  cmp -s "$1" "$BATS_TEST_TMPDIR/expected" && return 0
  echo "$3 differs; expected:"
  od -An -c "$BATS_TEST_TMPDIR/expected"
  echo "got:"
  od -An -c "$1"
  return 1
}

# expect STATUS STDOUT STDERR: checks what the last start left behind. STDOUT
# not-captured is for a case whose stdout goes nowhere it could be read back
# from; $out must then not exist, so that no comparison is left out by mistake.
expect() {
  local status ok=0
  status=$(<"$BATS_TEST_TMPDIR/status")
  if [[ $status != "$1" ]]; then
    case $status in
      124 | 137) echo "exit status $status: no end within $bound s" ;;
      *) echo "exit status $status, expected $1" ;;
    esac
    ok=1
  fi
  if [[ $2 == not-captured ]]; then
    [[ ! -e $out ]] || { echo "stdout was captured but not compared"; ok=1; }
  else
    same_bytes "$out" "$2" stdout || ok=1
  fi
  same_bytes "$err" "$3" stderr || ok=1
  return "$ok"
}

# open_pipe_with_writer: a FIFO opened read-write on fd $held, so that reading
# it blocks: the writer stays open and never writes.
open_pipe_with_writer() {
  mkfifo "$BATS_TEST_TMPDIR/fifo"
  exec {held}<>"$BATS_TEST_TMPDIR/fifo"
}

# start_on_terminal CHECK [REDIRECTS]: like start, but in a pseudo-terminal
# from script(1), which becomes stdin and stdout; the shell command CHECK runs
# first (status 99 if it fails), then the program, with stderr to $err and
# REDIRECTS applied. What reaches the terminal goes to the caller's stdout.
# script is fed from a pipe that stays open: the terminal never reaches
# end-of-file, so a read would block.
start_on_terminal() {
  open_pipe_with_writer
  local cmd status=0
  printf -v cmd '%q ' "${program_cmd[@]}"
  # script(1) starts $SHELL, which must not speak on the terminal: bash
  # warns there when LC_ALL names a locale that is not installed.
  SHELL=/bin/sh timeout -k 5 "$bound" script -qec \
    "$1 || exit 99; $cmd${2-} 2>$(printf %q "$err")" /dev/null <&"$held" || status=$?
  echo "$status" >"$BATS_TEST_TMPDIR/status"
}

# open_pipe_without_reader: a FIFO on fd $gone, open for writing only, whose
# only reader has closed it. No process takes part, so there is no reader's
# exit to wait for: bash's wait on a process substitution that has already
# been reaped now and then fails with status -1.
open_pipe_without_reader() {
  local fifo="$BATS_TEST_TMPDIR/fifo-no-reader" reader
  mkfifo "$fifo"
  exec {reader}<>"$fifo"
  exec {gone}>"$fifo"
  exec {reader}<&-
}

# --- where stdout goes ------------------------------------------------------

@test "stdout is a regular file" {
  start >"$out"
  expect 0 "$line" ""
}

@test "stdout is a pipe" {
  start | cat >"$out"
  expect 0 "$line" ""
}

@test "stdout is a terminal" {
  [[ $target_system == Windows ]] && skip "a pseudo-terminal does not exist there"
  # On a terminal the C library buffers stdout by lines, not in blocks. Raw
  # mode passes the bytes through as written (no carriage return is added
  # before a newline), so what the terminal shows is what the program wrote.
  start_on_terminal 'stty raw -echo && test -t 1' >"$out"
  expect 0 "$line" ""
}

# --- arguments change nothing -----------------------------------------------

@test "arguments: several, empty, option-like, non-ASCII" {
  local -a arg_sets=(
    'a b c'
    "''"
    "'' '' ''"
    '--help --version -h -'
    "'--' '-3' '98.343 0'"
    "'é' '日本語' \$'\\xff\\xfe'"
    "\$'line\\nbreak' \$'tab\\there'"
  )
  local set
  for set in "${arg_sets[@]}"; do
    eval "local -a args=($set)"
    # shellcheck disable=SC2154
    start "${args[@]}" >"$out"
    expect 0 "$line" "" || { echo "with arguments: $set"; return 1; }
  done
}

@test "arguments: thousands" {
  [[ $target_system == Windows ]] && skip "a Windows command line holds at most 32,767 characters"
  local -a many
  mapfile -t many < <(seq -f 'argument-%g' 1 20000)
  start "${many[@]}" >"$out"
  expect 0 "$line" ""
}

# --- standard input is never read -------------------------------------------

@test "stdin closed" {
  start <&- >"$out"
  expect 0 "$line" ""
}

@test "stdin is /dev/null" {
  start </dev/null >"$out"
  expect 0 "$line" ""
}

@test "stdin is a regular file, which is left unread" {
  printf 'input\n' >"$BATS_TEST_TMPDIR/stdin"
  exec {input}<"$BATS_TEST_TMPDIR/stdin"
  start <&"$input" >"$out"
  expect 0 "$line" ""
  # The program shares the descriptor's offset: a read would have moved it.
  [[ $(cat <&"$input") == input ]] || { echo "stdin was read"; return 1; }
}

@test "stdin is a pipe whose writer stays open" {
  open_pipe_with_writer
  start <&"$held" >"$out"
  expect 0 "$line" ""
}

@test "stdin is a terminal" {
  [[ $target_system == Windows ]] && skip "a pseudo-terminal does not exist there"
  start_on_terminal 'test -t 0' ">$(printf %q "$out")" >/dev/null
  expect 0 "$line" ""
}

# --- the line cannot be written ---------------------------------------------

@test "stdout closed" {
  start >&-
  expect 1 not-captured "${lost}Bad file descriptor$line_end"
}

@test "stdout is a full device" {
  start >/dev/full
  expect 1 not-captured "${lost}No space left on device$line_end"
}

@test "reader gone, SIGPIPE ignored" {
  open_pipe_without_reader
  env_opts=(--ignore-signal=PIPE)
  start >&"$gone"
  expect 1 not-captured "${lost}$broken_pipe$line_end"
}

@test "reader gone, SIGPIPE default" {
  open_pipe_without_reader
  env_opts=(--default-signal=PIPE)
  start >&"$gone"
  if [[ $target_system == Windows ]]; then
    # No signals there: the failed write is reported like any other.
    expect 1 not-captured "${lost}$broken_pipe$line_end"
  else
    # Ends by the signal, like any filter whose reader went away.
    expect $((128 + 13)) not-captured ""
  fi
}

# --- the environment changes nothing ----------------------------------------

@test "empty environment" {
  env_opts=(-i)
  start >"$out"
  expect 0 "$line" ""
}

@test "locale with a decimal comma" {
  local locales="$BATS_TEST_TMPDIR/locales"
  # localedef (libc-bin, which is essential) compiles the locale from its
  # source, which it reads where the package locales puts it.
  [[ -e /usr/share/i18n/locales/de_DE ]] || skip "no de_DE locale source (apt-get install locales)"
  mkdir "$locales"
  localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" 2>/dev/null || true
  # The fixture itself: this locale does write 98,343.
  [[ $(LOCPATH=$locales LC_ALL=de_DE.UTF-8 locale -k decimal_point) == 'decimal_point=","' ]]
  env_opts=(LOCPATH="$locales" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LC_NUMERIC=de_DE.UTF-8)
  start >"$out"
  expect 0 "$line" ""
}
