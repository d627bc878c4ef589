# SPDX-License-Identifier: MIT
# The static build. With no shared library to load, what start-up still costs
# is mostly page faults, so the layout keeps the pages it touches few:
# sections the program never reaches stay out of the executable, and where
# lld links a program for this machine, the functions that run from exec to
# exit (startup-order.txt, written by bench/startup-order on this kind of
# machine) sit next to each other.
if(cxx_family STREQUAL "MSVC")
  set_property(TARGET ${programs} PROPERTY
               MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  return()
elseif(NOT cxx_family STREQUAL "GNU" OR APPLE)
  message(FATAL_ERROR "CONSOLE_PAIR_STATIC: no static runtime is known for "
                      "${CMAKE_CXX_COMPILER_ID} on ${CMAKE_SYSTEM_NAME}; configure with "
                      "-DCONSOLE_PAIR_STATIC=OFF")
endif()

set(use_startup_order OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld CONSOLE_PAIR_HAVE_LLD)
  set(use_startup_order ${CONSOLE_PAIR_HAVE_LLD})
  if(NOT CONSOLE_PAIR_HAVE_LLD)
    message(STATUS "lld not found: the programs link without the start-up function "
                   "order, so start-up touches more pages (apt-get install lld)")
  endif()
endif()

foreach(program IN LISTS programs)
  target_compile_options(${program} PRIVATE -ffunction-sections -fdata-sections)
  target_link_options(${program} PRIVATE -static LINKER:--gc-sections)
  if(use_startup_order)
    target_link_options(${program} PRIVATE -fuse-ld=lld
      "LINKER:--symbol-ordering-file=${CMAKE_CURRENT_LIST_DIR}/startup-order.txt"
      LINKER:--no-warn-symbol-ordering)
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
                 "${CMAKE_CURRENT_LIST_DIR}/startup-order.txt")
  endif()
endforeach()
