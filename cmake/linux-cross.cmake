# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Linux programs for another CPU, with a Debian cross compiler
# (g++-<triplet>), run under the qemu-user program that machines.tsv names
# for it. Set by the preset:
#   CONSOLE_PAIR_TRIPLET   GNU triplet of the target, e.g. aarch64-linux-gnu
# The programs are linked statically, so qemu needs no sysroot of the
# target's shared libraries.

set(CMAKE_SYSTEM_NAME Linux)
include(${CMAKE_CURRENT_LIST_DIR}/cross-triplet.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/machines.cmake)
console_pair_machine(${CONSOLE_PAIR_TRIPLET} machine)
find_program(CONSOLE_PAIR_EMULATOR_PATH ${machine_EMULATOR})
if(CONSOLE_PAIR_EMULATOR_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_PAIR_EMULATOR_PATH})
endif()
