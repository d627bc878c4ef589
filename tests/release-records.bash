# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced by tests/dist after tests/check.bash: the checks of what lets
# someone trust the release: the signature of SHA256SUMS, the build record.
#
# shellcheck shell=bash
# shellcheck source=packaging/facts.bash
source "$(dirname "${BASH_SOURCE[0]}")/../packaging/facts.bash"

# throwaway_key: makes a signing key with no passphrase, valid for a day, in
# GNUPGHOME (which the caller sets to a new folder), writes its public part
# alone to $GNUPGHOME/release-key.gpg, the keyring gpgv checks against, and
# prints its fingerprint.
throwaway_key() {
  local fingerprint
  mkdir -m 700 "$GNUPGHOME" &&
    gpg --batch --quiet --passphrase '' --quick-gen-key \
      'console_pair throwaway release key <release-test@console-pair.invalid>' ed25519 sign 1d &&
    fingerprint=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" {print $10; exit}') &&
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

# --- the build record -----------------------------------------------------------

# field RECORD NAME: the lines of a multi-line field of the deb822 file RECORD,
# without their leading space and trailing comma.
field() {
  awk -v name="$2:" '$1 == name {inside = 1; next} /^[^ ]/ {inside = 0}
    inside {sub(/^ /, ""); sub(/,$/, ""); print}' "$1"
}

# records_checksums DIST RECORD SOURCE_ARCHIVE: RECORD's Checksums-Sha256
# holds the SHA-256 and size of every file in DIST but itself, SHA256SUMS and
# its signature, and nothing else; the source archive comes first.
records_checksums() {
  local want
  want=$(cd "$1" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc ! -name InRelease ! -name "${2##*/}" -printf '%P\n' |
    LC_ALL=C sort | while read -r file; do
      echo "$(sha256sum <"$file" | cut -d ' ' -f 1) $(stat -c %s "$file") $file"
    done) || return
  diff -u <(echo "$want") <(field "$2" Checksums-Sha256 | LC_ALL=C sort -k 3) || return
  [[ $(field "$2" Checksums-Sha256 | head -n 1) == *" $3" ]] ||
    { echo "the first file is not $3"; return 1; }
}

# records_build_packages RECORD: RECORD names each package the release
# builds with (packaging/setup --build-packages dist), this machine's
# architecture's without one.
records_build_packages() {
  local native missing
  native=$(dpkg --print-architecture) || return
  missing=$(LC_ALL=C comm -23 <(packaging/setup --build-packages dist | sed "s/:$native\$//" | LC_ALL=C sort) \
    <(packaging/buildinfo packages "$1" | sed 's/=.*//' | LC_ALL=C sort))
  [[ -z $missing ]] || { echo "the record does not name: ${missing//$'\n'/ }"; return 1; }
}

# check_buildinfo DIST VERSION: the build record (console-pair-VERSION.buildinfo
# in DIST); packaging/rebuild, run as README.md says (tests/autopkgtest),
# makes the release again from it.
check_buildinfo() {
  local record=$1/console-pair-$2.buildinfo
  check "the build record lists every other file with its SHA-256, the source archive first" \
    records_checksums "$1" "$record" "console-pair-$2.tar.gz"
  check "... holds SOURCE_DATE_EPOCH, the release date" \
    grep -qx " SOURCE_DATE_EPOCH=\"$(changelog Timestamp)\"" "$record"
  check "... and names each package the release builds with" records_build_packages "$record"
}

# --- the apt repository ---------------------------------------------------------

# indexes_every_deb DIST: Packages has one entry for each .deb in DIST, of
# every architecture, and Packages.xz is the same index.
indexes_every_deb() {
  diff -u <(cd "$1" && printf './%s\n' *.deb) <(sed -n 's/^Filename: //p' "$1/Packages" | LC_ALL=C sort) &&
    xz -dc "$1/Packages.xz" | cmp - "$1/Packages"
}

# release_fields DIST VERSION: Release has an Origin and a Label, the Debian
# architectures of the .debs, and the release date the build record holds.
release_fields() {
  local epoch want
  epoch=$(sed -n 's/^ SOURCE_DATE_EPOCH="\(.*\)"$/\1/p' "$1/console-pair-$2.buildinfo")
  [[ -n $epoch ]] || { echo "the build record holds no SOURCE_DATE_EPOCH"; return 1; }
  want="Architectures: $(deb_arches | LC_ALL=C sort | paste -sd ' ')
Date: $(LC_ALL=C date -u -d "@$epoch" '+%a, %d %b %Y %H:%M:%S UTC')"
  diff -u <(echo "$want") <(grep -E '^(Architectures|Date):' "$1/Release") &&
    grep -Eq '^Origin: .' "$1/Release" && grep -Eq '^Label: .' "$1/Release"
}

# check_apt_index DIST VERSION: the index that makes DIST an apt repository
# (tests/autopkgtest has apt use it).
check_apt_index() {
  check "Packages and Packages.xz index every .deb" indexes_every_deb "$1"
  check "Release names the origin, the label, the .debs' architectures and the release date" \
    release_fields "$1" "$2"
}

# --- the SBOMs -------------------------------------------------------------------

# unpack_artefact ARTEFACT DIR: its files into DIR, as a user gets them.
unpack_artefact() {
  mkdir -p "$2" || return
  case $1 in
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
    *.zip) unzip -q "$1" -d "$2" ;;
    *.deb) dpkg-deb -x "$1" "$2" ;;
  esac
}

# sbom_files_match ARTEFACT DIR: ARTEFACT.cdx.json gives ARTEFACT's SHA-256,
# and each program in it (bin/ or usr/bin/, or a .exe; a -dbgsym package's
# debug files) with the SHA-256 of the file shipped, unpacked in DIR, at its
# place there.
sbom_files_match() {
  local sbom=$1.cdx.json want got
  [[ $(jq -r '.metadata.component.hashes[0].content' "$sbom") == "$(sha256sum <"$1" | cut -d ' ' -f 1)" ]] ||
    { echo "$sbom: not the SHA-256 of ${1##*/}"; return 1; }
  unpack_artefact "$1" "$2" || return
  want=$(cd "$2" && find . -type f \( -path '*/bin/*' -o -name '*.exe' -o -path './usr/lib/debug/*' \) -printf '%P\n' |
    LC_ALL=C sort |
    while read -r file; do echo "$(sha256sum <"$file" | cut -d ' ' -f 1) $file"; done)
  [[ -n $want ]] || { echo "no program in ${1##*/}"; return 1; }
  got=$(jq -r '.components[] | select(.type == "application" or .type == "file") |
    "\(.hashes[0].content) \(.evidence.occurrences[0].location)"' "$sbom" | LC_ALL=C sort -k 2)
  diff -u <(echo "$want") <(echo "$got")
}

# release_models DIST: the models of the release's archives, which
# packaging/release keeps in build/models/ beside DIST, one a line.
release_models() {
  find "${1%/*}/models" -name '*.tar.gz.json' -o -name '*.zip.json' | LC_ALL=C sort
}

# model_of ARTEFACT DIST: the model packaging/release kept of ARTEFACT.
model_of() {
  local model=${2%/*}/models/${1##*/}.json
  [[ -f $model ]] || { echo "no model of ${1##*/}: $model is missing"; return 1; }
  echo "$model"
}

# sbom_runtimes SBOM: the name, version, licence and package URL of each
# runtime SBOM names, separated by tabs.
sbom_runtimes() {
  jq -r '.components[] | select(.type == "library") | [.name, .version, .licenses[0].expression, .purl] | @tsv' "$1"
}

# sbom_is_model ARTEFACT DIST: ARTEFACT.cdx.json names the runtimes of the
# model of ARTEFACT (model_of), each with its version, its licence and its
# Debian source package as a package URL with that version; the model gives
# each a version.
sbom_is_model() {
  local model
  model=$(model_of "$1" "$2") || { echo "$model"; return 1; }
  jq -e '(.runtimes | length > 0) and all(.runtimes[]; .source.version != "" and .upstream_version != "")' "$model" >/dev/null ||
    { echo "$model: no runtime, or one without a version"; return 1; }
  diff -u --label "$model" --label "$1.cdx.json" <(jq -r '.runtimes[] | [.id, .source.version, .licence,
      "pkg:deb/debian/\(.source.name)@\(.source.version | @uri)?arch=source"] | @tsv' "$model") <(sbom_runtimes "$1.cdx.json")
}

# notice_is_model ARCHIVE DIST NOTICE: NOTICE, unpacked from ARCHIVE, is the
# notice the model of ARCHIVE's build gives (line ends aside).
notice_is_model() {
  local model
  model=$(model_of "$1" "$2") || { echo "$model"; return 1; }
  [[ -f $3 ]] || { echo "${1##*/} holds no NOTICE"; return 1; }
  "$(dirname "${BASH_SOURCE[0]}")/../packaging/runtimes/runtimes.py" notice-of "$model" "$3.model" &&
    diff -u --label "the notice of $model" --label "${1##*/}: NOTICE" "$3.model" <(tr -d '\r' <"$3")
}

# buildinfo_version BUILDINFO PACKAGE ARCH: the version of PACKAGE for the
# architecture ARCH that BUILDINFO's Installed-Build-Depends names (as
# PACKAGE:ARCH, or as PACKAGE where ARCH is the build's own).
buildinfo_version() {
  local native=()
  [[ $(sed -n 's/^Build-Architecture: //p' "$1") == "$3" ]] && native=(-e "s/^$2(=\(.*\))\$/\1/p")
  sed -n '/^Installed-Build-Depends:/,/^[^ ]/{/^ /p}' "$1" | tr -d ' ,' |
    sed -n -e "s/^$2:$3(=\(.*\))\$/\1/p" "${native[@]}" | head -n 1
}

# deb_runtimes DEB DIST: each runtime of DEB's model is in the version its
# .buildinfo says the package was built with for its architecture (for a
# cross build, the build record's), and its
# licence is the one the release's models give the runtime of its source
# package.
deb_runtimes() {
  local model name version source licence arch buildinfo built want models
  model=$(model_of "$1" "$2") || { echo "$model"; return 1; }
  mapfile -t models < <(release_models "$2")
  ((${#models[@]})) || { echo "no model in the build folders beside $2"; return 1; }
  arch=$(dpkg-deb -f "$1" Architecture) || return
  buildinfo=$2/$(jq -r .package "$model")_$(jq -r .version "$model")_$arch.buildinfo
  [[ -f $buildinfo ]] || { echo "no $buildinfo"; return 1; }
  jq -e '.runtimes | length > 0' "$model" >/dev/null || { echo "$model names no runtime"; return 1; }
  while IFS=$'\t' read -r name version source licence; do
    # A cross build's .buildinfo names only the build machine's packages:
    # then the release chroot's, which the build record names.
    built=$(buildinfo_version "$buildinfo" "$name" "$arch")
    [[ -n $built ]] || built=$(buildinfo_version "$2/$(jq -r .package "$model")-$(jq -r .version "$model").buildinfo" "$name" "$arch")
    [[ -n $version && $version == "$built" ]] ||
      { echo "$name:$arch: the model gives $version, ${buildinfo##*/} or the build record ${built:-no version}"; return 1; }
    # shellcheck disable=SC2016 # $s is jq's
    want=$(jq -r --arg s "$source" '.runtimes[] | select(.source.name == $s) | .licence' "${models[@]}" | sort -u)
    [[ -n $want && $licence == "$want" ]] ||
      { echo "$name ($source): licence $licence; the models give ${want:-none}"; return 1; }
  done < <(jq -r '.runtimes[] | [.package.name, .package.version, .source.name, .licence] | @tsv' "$model")
}

# sbom_depends SBOM DEPENDENCY: the artefact SBOM describes depends on DEPENDENCY.
sbom_depends() {
  # shellcheck disable=SC2016 # $d is jq's
  jq -e --arg d "$2" '.metadata.component.properties | any(.value == $d)' "$1" >/dev/null ||
    { echo "$1 does not name the dependency $2"; return 1; }
}

# check_sboms DIST SCRATCH: each archive's and .deb's SBOM, as above, and
# the CycloneDX validator accepts all of them; each archive's SBOM and NOTICE
# are what the model of its build gives, each .deb's SBOM what its model
# gives.
check_sboms() {
  local artefact name
  check "the CycloneDX validator (strict, 1.6) accepts every SBOM" \
    node "$(dirname "${BASH_SOURCE[0]}")/sbom/validate.mjs" "$1"/*.cdx.json
  for artefact in "$1"/console-pair-*-*.tar.gz "$1"/console-pair-*-*.zip "$1"/*.deb; do
    name=${artefact##*/}
    check "$name.cdx.json: the artefact's and its programs' SHA-256" \
      sbom_files_match "$artefact" "$2/sbom/$name"
    case $name in
      *-dbgsym_*)
        check "$name.cdx.json: it depends on console-pair of its version" \
          sbom_depends "$artefact.cdx.json" "console-pair (= $(dpkg-deb -f "$artefact" Version))" ;;
      *.deb)
        check "$name.cdx.json: its runtimes, with their versions, licences and package URLs, are its model's" \
          sbom_is_model "$artefact" "$1"
        check "$name: its model's runtimes are in the versions its .buildinfo names, with the licences the models give them" \
          deb_runtimes "$artefact" "$1" ;;
      *)
        check "$name.cdx.json: its runtimes, with their versions, licences and package URLs, are the model's" \
          sbom_is_model "$artefact" "$1"
        check "$name: its NOTICE is the one the model gives" \
          notice_is_model "$artefact" "$1" "$(find "$2/sbom/$name" -maxdepth 2 -name 'NOTICE*' -print -quit)" ;;
    esac
  done
}

# --- the C library in the static programs -------------------------------------------

# c_library_is SBOM TRIPLET RECORD: the glibc in TRIPLET's static programs is
# the libc6-dev of the machine's Debian architecture, in the version the
# build record RECORD names, where there is one; otherwise the cross
# toolchain's copy.
c_library_is() {
  local arch native name want got
  arch=$(machines 1 2 | awk -v triplet="$2" '$1 == triplet {print $2; found = 1} END {exit !found}') || return
  native=$(dpkg --print-architecture) || return
  got=$(jq -r '.components[] | select(.name == "glibc") | .properties[] |
    select(.name == "console-pair:debian-package") | .value' "$1")
  if [[ $arch != - ]]; then
    # The record names this machine's architecture's packages without it.
    name=libc6-dev
    [[ $arch == "$native" ]] || name+=":$arch"
    want=$(packaging/buildinfo packages "$3" | sed -n "s/^$name=/libc6-dev:$arch /p")
    [[ -n $want && $got == "$want" ]] || { echo "glibc from $got, not ${want:-no libc6-dev:$arch in the record}"; return 1; }
  else
    [[ $got == libc6-dev-*-cross:all\ * ]] || { echo "glibc from $got, not the cross toolchain's"; return 1; }
  fi
  echo "$got"
}

# check_c_library DIST RECORD: c_library_is for each static Linux archive's SBOM.
check_c_library() {
  local sbom triplet got
  for sbom in "$1"/console-pair-*-*-linux-*.tar.gz.cdx.json; do
    triplet=${sbom##*/console-pair-} && triplet=${triplet#*-} && triplet=${triplet%.tar.gz.cdx.json}
    got=$(c_library_is "$sbom" "$triplet" "$2") || got=""
    check "$triplet: the C library is ${got:-?} (the build record's libc6-dev for its architecture, where it has one)" \
      c_library_is "$sbom" "$triplet" "$2"
  done
}

# --- the C library's source (packaging/release --with-c-library-source) ---------------

# names_source DIST ARCHIVE: ARCHIVE's SBOM points to the .dsc of its glibc
# in DIST, of the version it names, and its NOTICE (unpacked under DIR) says
# to unpack that file.
names_source() {
  local sbom=$2.cdx.json dsc version notice
  read -r dsc version < <(jq -r '.components[] | select(.name == "glibc") |
    "\(.externalReferences[0].url) \(.version)"' "$sbom")
  [[ $dsc == */glibc_"${version#*:}".dsc && -s $1/$dsc ]] ||
    { echo "$sbom: glibc $version, its source $dsc (in $1: $(ls "$1/${dsc%/*}" 2>&1))"; return 1; }
  notice=$(tar -xzOf "$2" --wildcards '*/NOTICE') || return
  grep -qF "dpkg-source -x ${dsc##*/}" <<<"$notice" || { echo "the NOTICE does not name ${dsc##*/}"; return 1; }
  echo "$dsc"
}

# unpacks DSC DIR: dpkg-source -x unpacks the source package DSC, its files'
# checksums as the .dsc lists them, into DIR (removed afterwards: glibc's
# source takes 300 MB).
unpacks() {
  local status=0
  if ! dpkg-source -x "$1" "$2" >"$2.log" 2>&1 || [[ ! -d $2/debian ]]; then
    cat "$2.log"
    status=1
  fi
  rm -rf "$2" "$2.log"
  return "$status"
}

# check_c_library_source DIST SCRATCH: each static Linux archive names the
# source of its glibc in DIST/sources/, every source package there is named
# by one and unpacks.
check_c_library_source() {
  local archive dsc named=() name
  for archive in "$1"/console-pair-*-*-linux-*.tar.gz; do
    name=${archive##*/}
    check "$name: its SBOM and NOTICE name the source of its glibc, which sources/ holds" \
      names_source "$1" "$archive" && named+=("$(names_source "$1" "$archive")")
  done
  check "sources/ holds the source packages the archives name, and nothing else" \
    diff -u <(printf '%s\n' "${named[@]}" | sort -u) \
    <(cd "$1" && find sources -name '*.dsc' | sort)
  for dsc in "$1"/sources/*.dsc; do
    check "dpkg-source -x unpacks sources/${dsc##*/}" unpacks "$dsc" "$2/unpacked-${dsc##*/}"
  done
}
