# 32-bit x86 Windows console programs with Debian's MinGW-w64 cross compiler.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The case table runs the programs through Wine, in a prefix of its own under
# the build tree, with Wine's debug output off.
#
# Where the kernel runs 32-bit x86 programs through qemu-user instead of
# natively (tests/qemu-i386-binfmt), QEMU_RESERVED_VA keeps the emulated
# address space just above 2 GiB: Wine then has little to reserve above its
# 2 GiB user-space limit, which would otherwise cost a minute of emulated
# mmap calls for every Wine process. A native run ignores the variable.
#
# Console programs need none of Wine's .NET, HTML or desktop-menu helpers, nor
# its plug-and-play service, which under qemu-user spins on a core for as long
# as the server runs.
find_program(WINE_EXECUTABLE wine)
if(WINE_EXECUTABLE)
  set(WINE_ENV "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" WINEDEBUG=-all
               "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe,plugplay.exe=" QEMU_RESERVED_VA=0x81000000)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env ${WINE_ENV} ${WINE_EXECUTABLE})
endif()
