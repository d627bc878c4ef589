# SPDX-License-Identifier: MIT
# Everything goes in one component, console_pair, which a parent project
# can leave out of its own install (cmake --install --component).
include(GNUInstallDirs)

# Windows programs go in one folder with their licence; elsewhere the Unix
# layout, with the licence under share/doc/console-pair/.
if(WIN32)
  set(bin_dir .)
  set(doc_dir .)
  set(text_suffix .txt)
else()
  set(bin_dir ${CMAKE_INSTALL_BINDIR})
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/console-pair)
  set(text_suffix "")
endif()

install(TARGETS ${programs} RUNTIME DESTINATION ${bin_dir} COMPONENT console_pair)
install(FILES LICENSE DESTINATION ${doc_dir} RENAME LICENSE${text_suffix} COMPONENT console_pair)

# A static program carries the C and C++ runtimes, so it ships with a notice
# naming them and their licences.
if(CONSOLE_PAIR_STATIC AND cxx_family STREQUAL "GNU")
  if(MINGW)
    set(runtimes mingw-w64)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(runtimes linux)
  else()
    message(FATAL_ERROR "No notice of the runtimes linked into the programs on ${CMAKE_SYSTEM_NAME}")
  endif()
  install(FILES packaging/runtimes-${runtimes}.txt DESTINATION ${doc_dir} RENAME NOTICE${text_suffix}
          COMPONENT console_pair)
endif()

# The man pages take the version from project(); Windows has no man.
if(NOT WIN32)
  foreach(program IN LISTS programs)
    configure_file(${program}/${program}.1 man/${program}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT console_pair)
  endforeach()
endif()
