# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced, after packaging/facts.bash, by packaging/debs (the release's .debs)
# and tests/packager-builds (the source package as packagers build it): how
# sbuild builds the .dsc, written once, so that a packager's build on the
# base release gives the release's .deb byte for byte.
#
#   sbuild_chroot_options RELEASE
#                     mmdebstrap's options for a build chroot of RELEASE,
#                     one a line (packaging/rebuild makes one with them)
#   sbuild_chroot TARBALL RELEASE PROFILES MMDEBSTRAP-OPTION...
#                     a build chroot of RELEASE in TARBALL that holds the
#                     build dependencies of debian/control for the build
#                     profiles PROFILES (comma-separated, or empty), made by
#                     packaging/chroot-tarball with the options here and
#                     then the caller's; kept, and made again when
#                     debian/control, PROFILES or an option changes
#   sbuild_build DIR CHROOT SBUILD-OPTION... DSC
#                     sbuild builds DSC in the chroot tarball CHROOT, in DIR,
#                     with the options every build takes and then the
#                     caller's; its output on stdout
#
# A caller's mmdebstrap hook (--customize-hook) runs in a shell of its own,
# with the chroot in $1.

sbuild_chroot_options() {
  echo --variant=buildd
  # Debian 12's dpkg counts a merged /usr as a taint of the build, and its
  # build chroots have none; later releases need one, mmdebstrap's default.
  [[ $1 != bookworm ]] || echo --hook-dir=/usr/share/mmdebstrap/hooks/no-merged-usr
}

sbuild_chroot() {
  local tarball=$1 release=$2 profiles=$3 options stamp
  shift 3
  mapfile -t options < <(sbuild_chroot_options "$release")
  # shellcheck disable=SC2154 # facts_root: packaging/facts.bash's
  stamp=$(sha256sum <"$facts_root/debian/control") || return
  # shellcheck disable=SC2016 # $1 is the chroot, in the hook's own shell
  "$facts_root/packaging/chroot-tarball" "$tarball" "$stamp $profiles ${options[*]} $*" "${options[@]}" "$@" \
    --customize-hook="mkdir \"\$1/tmp/src\" && cp -r ${facts_root@Q}/debian \"\$1/tmp/src/\"" \
    --customize-hook="chroot \"\$1\" apt-get build-dep -y --no-install-recommends ${profiles:+-P$profiles} /tmp/src" \
    --customize-hook='rm -r "$1/tmp/src"' "$release"
}

sbuild_build() {
  local dir=$1 chroot=$2 distribution
  shift 2
  distribution=$(changelog Distribution) || return
  # The .changes name the distribution of debian/changelog's top entry,
  # whatever the chroot. Each build runs in the same path in the chroot, so
  # the packages do not depend on where the checkout is. sbuild brings the
  # kept chroot up to date (apt-get update, dist-upgrade) first.
  local options=(--dist="$distribution" --chroot-mode=unshare --chroot="$chroot" --build-dir="$dir"
    --build-path=/build/reproducible-path --arch-any --no-arch-all --no-source
    --apt-update --no-run-piuparts --no-run-autopkgtest --nolog)
  # A chroot the caller keeps as it is (--no-apt-distupgrade) is not
  # brought up to date.
  [[ " $* " == *" --no-apt-distupgrade "* ]] || options+=(--apt-distupgrade)
  (
    # The compiler flags are dpkg-buildflags' alone, and the profiles sbuild's.
    unset CFLAGS CPPFLAGS CXXFLAGS LDFLAGS CMAKE_GENERATOR DEB_BUILD_PROFILES
    for variable in "${!DEB_@}"; do
      [[ $variable == *FLAGS* ]] && unset "$variable"
    done
    # sbuild installs packages whose maintainer scripts check the kernel's
    # version (libc6's wants 3.2 or later), so it runs with this machine's
    # own personality, whatever setarch(8) reports to its caller (reprotest's
    # kernel variation says 2.6). The .buildinfo records the caller's LANG,
    # which the build itself does not use (sbuild sets LC_ALL): it is fixed.
    cd "$dir" && LANG=C.UTF-8 setarch "$(uname -m)" sbuild "${options[@]}" "$@"
  )
}
