# SPDX-License-Identifier: MIT
# Linux programs for another CPU, with a Debian cross compiler
# (g++-<triplet>), run under qemu-user. Set by the preset:
#   CONSOLE_PAIR_TRIPLET   GNU triplet of the target, e.g. aarch64-linux-gnu
#   CONSOLE_PAIR_EMULATOR  qemu-user program for it, e.g. qemu-aarch64-static
# The programs are linked statically, so qemu needs no sysroot of the
# target's shared libraries.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSOLE_PAIR_EMULATOR)

set(CMAKE_SYSTEM_NAME Linux)
include(${CMAKE_CURRENT_LIST_DIR}/cross-triplet.cmake)

find_program(CONSOLE_PAIR_EMULATOR_PATH ${CONSOLE_PAIR_EMULATOR})
if(CONSOLE_PAIR_EMULATOR_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_PAIR_EMULATOR_PATH})
endif()
