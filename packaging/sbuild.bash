# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Sourced, after packaging/facts.bash, by packaging/debs (the release's .debs)
# and tests/packager-builds (the source package as packagers build it): how
# sbuild builds the .dsc, written once, so that a packager's build on the
# base release gives the release's .deb byte for byte.
#
#   sbuild_chroot_options RELEASE [ARCH...]
#                     mmdebstrap's options for a build chroot of RELEASE,
#                     one a line (packaging/rebuild makes one with them):
#                     fakeroot, which sbuild adds to every build, and what
#                     it adds to a cross build for each ARCH
#                     (a foreign architecture of the chroot): its
#                     crossbuild-essential and its C and C++ libraries
#                     (cmake/debian.tsv), so that the builds download nothing
#   sbuild_chroot TARBALL RELEASE PROFILES ARCHES MMDEBSTRAP-OPTION...
#                     a build chroot of RELEASE in TARBALL that holds the
#                     build dependencies of debian/control for the build
#                     profiles PROFILES (comma-separated, or empty) and
#                     what cross builds for ARCHES (space-separated, or
#                     empty) add, made by packaging/chroot-tarball with the
#                     options here and then the caller's; kept, and made
#                     again when debian/control, PROFILES or an option
#                     changes, or the archive has other versions
#   sbuild_build DIR CHROOT SBUILD-OPTION... DSC
#                     sbuild builds DSC in the chroot tarball CHROOT, in DIR,
#                     with the options every build takes and then the
#                     caller's; its output on stdout
#
# A caller's mmdebstrap hook (--customize-hook) runs in a shell of its own,
# with the chroot in $1.

sbuild_chroot_options() {
  local release=$1 arch library install=""
  shift
  echo --variant=buildd
  # sbuild adds fakeroot to every build's dependencies (no .buildinfo names
  # it): in the chroot, the builds download nothing.
  echo --include=fakeroot
  # Debian 12's dpkg counts a merged /usr as a taint of the build, and its
  # build chroots have none; later releases need one, mmdebstrap's default.
  [[ $release != bookworm ]] || echo --hook-dir=/usr/share/mmdebstrap/hooks/no-merged-usr
  (($#)) || return 0
  echo "--architectures=$(IFS=,; echo "$*")"
  for arch in "$@"; do
    install+=" crossbuild-essential-$arch"
    for library in $(debian libraries); do
      install+=" $library:$arch"
    done
  done
  # shellcheck disable=SC2016 # $1 is the chroot, in the hook's own shell
  echo '--customize-hook=chroot "$1" apt-get install -y --no-install-recommends'"$install"
}

sbuild_chroot() {
  local tarball=$1 release=$2 profiles=$3 arches options stamp
  read -ra arches <<<"$4"
  shift 4
  mapfile -t options < <(sbuild_chroot_options "$release" "${arches[@]}")
  # shellcheck disable=SC2154 # facts_root: packaging/facts.bash's
  stamp=$(sha256sum <"$facts_root/debian/control") || return
  # The build dependencies, as apt-get reads them from debian/control,
  # copied into the chroot for the while.
  local build_dep="apt-get build-dep -y --no-install-recommends ${profiles:+-P$profiles} /tmp/src"
  # shellcheck disable=SC2016 # $1 is the chroot, in the hook's own shell
  local hooks=(
    --customize-hook="mkdir \"\$1/tmp/src\" && cp -r ${facts_root@Q}/debian \"\$1/tmp/src/\""
    --customize-hook="chroot \"\$1\" $build_dep"
    --customize-hook='rm -r "$1/tmp/src"'
  )
  "$facts_root/packaging/chroot-tarball" "$tarball" "$stamp $profiles ${options[*]} $*" \
    "${options[@]}" "$@" "${hooks[@]}" "$release"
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
  # brought up to date. sbuild refuses --apt-distupgrade beside
  # --no-apt-distupgrade (the later one does not win), so only one is given.
  [[ " $* " == *" --no-apt-distupgrade "* ]] || options+=(--apt-distupgrade)
  (
    # The compiler flags are dpkg-buildflags' alone, and the profiles sbuild's.
    unset CFLAGS CPPFLAGS CXXFLAGS LDFLAGS CMAKE_GENERATOR DEB_BUILD_PROFILES
    for variable in "${!DEB_@}"; do
      [[ $variable == *FLAGS* ]] && unset "$variable"
    done
    # The .buildinfo records the caller's LANG, which the build itself does
    # not use (sbuild sets LC_ALL): it is fixed.
    cd "$dir" && LANG=C.UTF-8 sbuild "${options[@]}" "$@"
  )
}
