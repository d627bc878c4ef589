# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Linux programs for another CPU, with the Debian cross compiler that
# machines.tsv names for it, run under the qemu-user program (and its
# arguments) it names. Set by the preset:
#   CONSOLE_PAIR_TRIPLET   GNU triplet of the target, e.g. aarch64-linux-gnu
# The programs are linked statically, so qemu needs no sysroot of the
# target's shared libraries.

set(CMAKE_SYSTEM_NAME Linux)
include(${CMAKE_CURRENT_LIST_DIR}/cross-triplet.cmake)

separate_arguments(emulator_args UNIX_COMMAND "${machine_EMULATOR}")
list(POP_FRONT emulator_args emulator)
find_program(CONSOLE_PAIR_EMULATOR_PATH ${emulator})
if(CONSOLE_PAIR_EMULATOR_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_PAIR_EMULATOR_PATH} ${emulator_args})
endif()

# The target's C and C++ libraries. Where the machine has a Debian
# architecture, the programs are compiled and linked with its development
# packages (the libraries of cmake/debian.tsv, of that architecture), which
# get the archive's updates, as the .debs are, and configure stops without them, so
# that what is installed never changes what is built; elsewhere with the
# cross toolchain's own copies under /usr/<triplet> (libc6-dev-<arch>-cross),
# which stay at the version the cross toolchain was built with. The compiler
# searches the cross copies first, so the multiarch folders go before them:
# headers with -isystem, start files and libraries with -B and -L.
set(libraries "the cross toolchain's own, under /usr/${CONSOLE_PAIR_TRIPLET}")
if(NOT machine_DEB_ARCH STREQUAL "-")
  execute_process(COMMAND dpkg-architecture -a${machine_DEB_ARCH} -qDEB_HOST_MULTIARCH
                  OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
                  OUTPUT_VARIABLE gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(gcc_dir /usr/lib/gcc/${CONSOLE_PAIR_TRIPLET}/${gcc_version})
  if(NOT multiarch OR NOT gcc_version OR NOT EXISTS /usr/lib/${multiarch}/libc.a
     OR NOT EXISTS ${gcc_dir}/libstdc++.a
     OR NOT EXISTS /usr/include/${multiarch}/c++/${gcc_version})
    console_pair_fields(debian libraries libraries)
    string(REPLACE " " ":${machine_DEB_ARCH} " libraries "${libraries}:${machine_DEB_ARCH}")
    message(FATAL_ERROR "${CONSOLE_PAIR_TRIPLET} links Debian's ${machine_DEB_ARCH} C and C++ "
            "libraries: dpkg --add-architecture ${machine_DEB_ARCH} && apt-get update && "
            "apt-get install ${machine_COMPILER_PACKAGE} ${libraries}")
  endif()
  string(JOIN " " CMAKE_CXX_FLAGS_INIT
         -isystem /usr/include/c++/${gcc_version}
         -isystem /usr/include/${multiarch}/c++/${gcc_version}
         -isystem /usr/include/c++/${gcc_version}/backward
         -isystem /usr/include/${multiarch}
         -isystem /usr/include)
  string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
         -B/usr/lib/${multiarch}/ -B${gcc_dir}/ -L/usr/lib/${multiarch} -L${gcc_dir})
  set(libraries "Debian's multiarch packages for ${machine_DEB_ARCH}")
endif()
if(NOT CONSOLE_PAIR_LIBRARIES_SHOWN STREQUAL libraries)
  message(STATUS "The C and C++ libraries of ${CONSOLE_PAIR_TRIPLET}: ${libraries}")
  set(CONSOLE_PAIR_LIBRARIES_SHOWN "${libraries}" CACHE INTERNAL "")
endif()
