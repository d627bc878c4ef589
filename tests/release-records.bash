# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by tests/dist after tests/check.bash: the checks of what lets
# someone trust the release: the signature of SHA256SUMS.
#
# shellcheck shell=bash

# throwaway_key: makes a signing key with no passphrase, valid for a day, in
# GNUPGHOME (which the caller sets to a new folder), writes its public part
# alone to $GNUPGHOME/release-key.gpg, the keyring gpgv checks against, and
# prints its fingerprint.
throwaway_key() {
  local fingerprint
  mkdir -m 700 "$GNUPGHOME" &&
    gpg --batch --quiet --passphrase '' --quick-gen-key \
      'console_pair throwaway release key <release-test@console-pair.invalid>' ed25519 sign 1d &&
    fingerprint=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" {print $10; exit}') &&
    gpg --batch --export "$fingerprint" >"$GNUPGHOME/release-key.gpg" &&
    echo "$fingerprint"
}

# changed_checksum SUMS OUT: SUMS with the first checksum's first digit
# changed, as someone who replaced that file would change it.
changed_checksum() {
  awk 'NR == 1 { $0 = (substr($0, 1, 1) == "0" ? "1" : "0") substr($0, 2) } 1' "$1" >"$2" &&
    ! cmp -s "$1" "$2"
}

# rejects_changed DIST KEYRING CHANGED: gpgv rejects DIST/SHA256SUMS.asc for
# CHANGED, a copy of DIST/SHA256SUMS with one checksum changed.
rejects_changed() {
  changed_checksum "$1/SHA256SUMS" "$3" || { echo "could not change a checksum in $1/SHA256SUMS"; return 1; }
  ! gpgv --keyring "$2" "$1/SHA256SUMS.asc" "$3"
}

# check_signature DIST KEYRING SCRATCH: gpgv, trusting the key in KEYRING
# alone, accepts SHA256SUMS.asc for SHA256SUMS, and rejects it for a copy
# with one checksum changed (made in the folder SCRATCH).
check_signature() {
  check "gpgv accepts SHA256SUMS.asc with a keyring that holds only the release key" \
    gpgv --keyring "$2" "$1/SHA256SUMS.asc" "$1/SHA256SUMS"
  check "... and rejects it once a checksum in SHA256SUMS is changed" \
    rejects_changed "$1" "$2" "$3/SHA256SUMS.changed"
}

# refuses_unknown_key SOURCES LOG: packaging/release in SOURCES, asked to sign
# with a key that GNUPGHOME lacks, fails before it builds anything.
refuses_unknown_key() {
  if "$1/packaging/release" --sign 0000000000000000000000000000000000000000 >"$2" 2>&1; then
    echo "it did not fail"
  elif ! grep -q 'no secret key' "$2" || grep -q '^===' "$2" || [[ -e $1/build/dist ]]; then
    echo "it did not fail at once:"
  else
    return 0
  fi
  cat "$2"
  return 1
}
