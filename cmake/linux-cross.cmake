# SPDX-License-Identifier: MIT
# Linux programs for another CPU, with a Debian cross compiler
# (g++-<triplet>), run under the qemu-user program that machines.tsv names
# for it. Set by the preset:
#   CONSOLE_PAIR_TRIPLET   GNU triplet of the target, e.g. aarch64-linux-gnu
# The programs are linked statically, so qemu needs no sysroot of the
# target's shared libraries.

set(CMAKE_SYSTEM_NAME Linux)
include(${CMAKE_CURRENT_LIST_DIR}/cross-triplet.cmake)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/machines.tsv machine REGEX "^${CONSOLE_PAIR_TRIPLET}\t")
if(NOT machine)
  message(FATAL_ERROR "cmake/machines.tsv has no line for ${CONSOLE_PAIR_TRIPLET}")
endif()
string(REPLACE "\t" ";" machine "${machine}")
list(GET machine 2 emulator)
find_program(CONSOLE_PAIR_EMULATOR_PATH ${emulator})
if(CONSOLE_PAIR_EMULATOR_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_PAIR_EMULATOR_PATH})
endif()
