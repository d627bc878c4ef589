# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Windows console programs with Debian's MinGW-w64 cross compiler that
# machines.tsv names, run under Wine. Set by the preset:
#   CONSOLE_PAIR_TRIPLET   i686-w64-mingw32 (PE32) or x86_64-w64-mingw32 (PE32+)
set(CMAKE_SYSTEM_NAME Windows)
include(${CMAKE_CURRENT_LIST_DIR}/cross-triplet.cmake)

# Address-space layout randomisation, no execution from data pages, and no
# compatibility shims when run on a terminal server. The linker leaves the PE
# time stamp out (0), so a rebuild gives the same bytes: ld would otherwise
# write SOURCE_DATE_EPOCH as it is at link time, which the build does not
# track, or the current time. The packages get the stamp from strip, run with
# SOURCE_DATE_EPOCH set (cmake/make-package.cmake).
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
       -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware -Wl,--no-insert-timestamp)

# The case table runs the programs through Wine, in a prefix of its own under
# the build tree, with Wine's debug output off.
#
# Where the kernel runs 32-bit x86 programs through qemu-user instead of
# natively (packaging/qemu-i386-binfmt), QEMU_RESERVED_VA keeps the emulated
# address space just above 2 GiB: Wine then has little to reserve above its
# 2 GiB user-space limit, which would otherwise cost a minute of emulated
# mmap calls for every Wine process. A native run ignores the variable.
#
# Console programs need none of Wine's .NET, HTML or desktop-menu helpers, nor
# its plug-and-play service, which under qemu-user spins on a core for as long
# as the server runs.
#
# 64-bit programs start through the 64-bit loader itself: Debian's `wine`
# front end would start the 32-bit loader first wherever wine32 is installed.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(WINE_EXECUTABLE wine64 PATHS /usr/lib/wine)
else()
  find_program(WINE_EXECUTABLE wine)
endif()
if(WINE_EXECUTABLE)
  set(WINE_ENV
      "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
      WINEDEBUG=-all
      "WINE=${WINE_EXECUTABLE}"
      "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe,plugplay.exe="
      QEMU_RESERVED_VA=0x81000000)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env ${WINE_ENV} ${WINE_EXECUTABLE})
endif()
