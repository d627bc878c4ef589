# SPDX-License-Identifier: MIT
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

install(TARGETS ${programs} RUNTIME DESTINATION ${bin_dir})
install(FILES LICENSE DESTINATION ${doc_dir} RENAME LICENSE${text_suffix})

# A static program carries the C and C++ runtimes, so it ships with a notice
# naming them, their versions and licences, with the licence texts. The build
# writes it from the linked programs (cmake/notice.cmake), and stops when they
# hold a runtime the notice does not know.
if(CONSOLE_PAIR_STATIC AND cxx_family STREQUAL "GNU")
  if(NOT (MINGW OR CMAKE_SYSTEM_NAME STREQUAL "Linux"))
    message(FATAL_ERROR "No notice of the runtimes linked into the programs on ${CMAKE_SYSTEM_NAME}")
  endif()
  set(program_files "")
  set(object_files "")
  foreach(program IN LISTS programs)
    list(APPEND program_files "$<TARGET_FILE:${program}>")
    list(APPEND object_files "$<TARGET_OBJECTS:${program}>")
  endforeach()
  set(notice_script ${CMAKE_CURRENT_LIST_DIR}/notice.cmake)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/NOTICE
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DSYSTEM=${CMAKE_SYSTEM_NAME}
            -DNM=${CMAKE_NM} "-DPROGRAMS=${program_files}" "-DOBJECTS=${object_files}"
            -DVERSION=${PROJECT_VERSION} -DOUTPUT=${PROJECT_BINARY_DIR}/NOTICE -P ${notice_script}
    DEPENDS ${programs} ${notice_script}
    COMMENT "Writing the notice of the runtimes in the programs"
    VERBATIM)
  add_custom_target(runtime_notice ALL DEPENDS ${PROJECT_BINARY_DIR}/NOTICE)
  install(FILES ${PROJECT_BINARY_DIR}/NOTICE DESTINATION ${doc_dir} RENAME NOTICE${text_suffix})
endif()

# The man pages take the version from project(); Windows has no man.
if(NOT WIN32)
  foreach(program IN LISTS programs)
    configure_file(${program}/${program}.1 man/${program}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
endif()
