# The static build. With no shared library to load, what start-up still costs
# is mostly page faults, so the layout keeps the pages it touches few:
# sections the program never reaches stay out of the executable, and where
# lld links an ELF program, the functions that run from exec to exit
# (startup-order.txt, written by bench/startup-order) sit next to each other.
include(CheckLinkerFlag)

set(use_startup_order OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  check_linker_flag(CXX -fuse-ld=lld CONSOLE_PAIR_HAVE_LLD)
  set(use_startup_order ${CONSOLE_PAIR_HAVE_LLD})
endif()

foreach(program IN LISTS programs)
  target_compile_options(${program} PRIVATE -ffunction-sections -fdata-sections)
  target_link_options(${program} PRIVATE -static -Wl,--gc-sections)
  if(use_startup_order)
    target_link_options(${program} PRIVATE -fuse-ld=lld
      "-Wl,--symbol-ordering-file=${CMAKE_CURRENT_LIST_DIR}/startup-order.txt"
      -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
                 "${CMAKE_CURRENT_LIST_DIR}/startup-order.txt")
  endif()
endforeach()
