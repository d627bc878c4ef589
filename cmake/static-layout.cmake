# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# The static build. With no shared library to load, what start-up still costs
# is mostly page faults, so the layout keeps the pages it touches few:
# sections the program never reaches stay out of the executable, and, with
# CONSOLE_PAIR_STARTUP_ORDER, the functions and variables the programs may
# touch from exec to exit (startup-order.txt, written by bench/startup-order)
# sit next to each other.
if(cxx_family STREQUAL "MSVC")
  set_property(TARGET ${programs} PROPERTY
               MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  return()
elseif(NOT cxx_family STREQUAL "GNU" OR APPLE)
  message(FATAL_ERROR "CONSOLE_PAIR_STATIC: no static runtime is known for "
                      "${CMAKE_CXX_COMPILER_ID} on ${CMAKE_SYSTEM_NAME}; configure with "
                      "-DCONSOLE_PAIR_STATIC=OFF")
endif()

set_property(TARGET ${programs} APPEND PROPERTY COMPILE_OPTIONS -ffunction-sections -fdata-sections)
set_property(TARGET ${programs} APPEND PROPERTY LINK_OPTIONS -static LINKER:--gc-sections)

# The order is taken on x86-64 (bench/startup-order), and only lld reads it:
# a build that asks for it needs lld, so that no build of the same sources
# silently lays the programs out otherwise.
option(CONSOLE_PAIR_STARTUP_ORDER
       "Link with lld, what start-up touches laid out together (x86-64 Linux)" OFF)
if(CONSOLE_PAIR_STARTUP_ORDER)
  if(NOT (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CONSOLE_PAIR_TARGET MATCHES "^x86_64-"))
    message(FATAL_ERROR "CONSOLE_PAIR_STARTUP_ORDER: the start-up order is for x86-64 Linux, "
                        "not ${CONSOLE_PAIR_TARGET}")
  endif()
  # GCC runs the ld.lld it finds first in the -B folder, Debian's LLVM
  # folder of the base's generation (cmake/debian.tsv), where lld-<llvm>
  # puts it whether or not the lld package adds /usr/bin/ld.lld; else the
  # one on the PATH.
  console_pair_fields(debian llvm llvm)
  set(lld_options -fuse-ld=lld -B/usr/lib/llvm-${llvm}/bin/)
  include(CheckLinkerFlag)
  unset(CONSOLE_PAIR_LLD_LINKS CACHE)
  check_linker_flag(CXX "${lld_options}" CONSOLE_PAIR_LLD_LINKS)
  if(NOT CONSOLE_PAIR_LLD_LINKS)
    message(FATAL_ERROR "CONSOLE_PAIR_STARTUP_ORDER: ${CMAKE_CXX_COMPILER} cannot link with lld "
                        "(apt-get install lld)")
  endif()
  set(order ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)
  set_property(TARGET ${programs} APPEND PROPERTY LINK_OPTIONS ${lld_options}
               "LINKER:--symbol-ordering-file=${order}" LINKER:--no-warn-symbol-ordering)
  set_property(TARGET ${programs} APPEND PROPERTY LINK_DEPENDS ${order})
endif()
