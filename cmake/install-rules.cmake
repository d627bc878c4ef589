# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Three components, so that a parent project can leave any of them out of its
# own install (cmake --install --component):
#   console_pair          the programs, and their man pages
#   console_pair_doc      the licence and, for a static build, the runtimes' notice
#   console_pair_archive  what a release archive holds at its top: the README,
#                         and the licence and notice; not part of a plain
#                         install (EXCLUDE_FROM_ALL)
# A release archive (cmake/packaging.cmake), named `archive_name` and made by
# CPack's `archive_generator`, holds console_pair and console_pair_archive.
include(GNUInstallDirs)
set(archive_name ${CONSOLE_PAIR_PACKAGE}-${PROJECT_VERSION}-${CONSOLE_PAIR_TARGET})
# Directories get these modes whatever the umask, so archives do too.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Windows programs go in one folder with their text files, which end their
# lines with CR LF and are named .txt. Elsewhere the Unix layout, with the
# licence and notice under share/doc/<package>/. A release archive has them
# at its top, beside the README.
if(WIN32)
  set(bin_dir .)
  set(doc_dir .)
  set(text_suffix .txt)
  set(newline CRLF)
  set(archive_generator ZIP)
else()
  set(bin_dir ${CMAKE_INSTALL_BINDIR})
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CONSOLE_PAIR_PACKAGE})
  set(text_suffix "")
  set(newline LF)
  set(archive_generator TGZ)
endif()

install(TARGETS ${programs} RUNTIME DESTINATION ${bin_dir} COMPONENT console_pair)

configure_file(LICENSE LICENSE${text_suffix} NEWLINE_STYLE ${newline})
set(docs "${PROJECT_BINARY_DIR}/LICENSE${text_suffix}")

# A static program carries the C and C++ runtimes, so it ships with a notice
# naming them, their versions and licences, with the licence texts. The build
# writes it from the model of what the linked programs contain
# (packaging/runtimes/), and stops when they hold a runtime the model does
# not know, or on a system whose runtimes it does not know.
if(CONSOLE_PAIR_STATIC AND cxx_family STREQUAL "GNU")
  list(TRANSFORM programs REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE program_files)
  list(TRANSFORM programs REPLACE "(.+)" "$<TARGET_OBJECTS:\\1>" OUTPUT_VARIABLE object_files)
  set(notice ${PROJECT_BINARY_DIR}/NOTICE${text_suffix})
  # What the programs contain, as JSON: packaging/release makes each
  # archive's SBOM from it.
  set(runtimes_model ${PROJECT_BINARY_DIR}/runtimes.json)
  file(GLOB notice_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/runtimes/*.py
       ${PROJECT_SOURCE_DIR}/packaging/runtimes/templates/*.txt)
  # The linker's options choose the libraries the compiler finds
  # (cmake/linux-cross.cmake): the notice asks the compiler with them.
  separate_arguments(link_options UNIX_COMMAND "${CMAKE_EXE_LINKER_FLAGS}")
  list(TRANSFORM link_options PREPEND --cxx-option=)
  # packaging/release --with-c-library-source ships the C library's source
  # in this folder of the release; the notice names it.
  set(CONSOLE_PAIR_C_LIBRARY_SOURCE "" CACHE STRING
      "Folder of the release that holds the C library's source package (none if empty)")
  add_custom_command(
    OUTPUT ${notice} ${runtimes_model}
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/runtimes/runtimes.py notice
            --package ${CONSOLE_PAIR_PACKAGE}
            --cxx ${CMAKE_CXX_COMPILER} --system ${CMAKE_SYSTEM_NAME}
            --target ${CONSOLE_PAIR_TARGET} --nm ${CMAKE_NM} --version ${PROJECT_VERSION}
            --output ${notice} --model ${runtimes_model} --newline ${newline}
            --c-library-source=${CONSOLE_PAIR_C_LIBRARY_SOURCE} ${link_options}
            --programs ${program_files} --objects ${object_files}
    DEPENDS ${programs} ${notice_sources}
    COMMENT "Writing the notice of the runtimes in the programs"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(runtime_notice ALL DEPENDS ${notice})
  list(APPEND docs ${notice})
endif()

install(FILES ${docs} DESTINATION ${doc_dir} COMPONENT console_pair_doc)
# Twice: the second pass gives the lines the first filled in their line ends.
configure_file(packaging/README${text_suffix}.in README.filled @ONLY)
configure_file(${PROJECT_BINARY_DIR}/README.filled README${text_suffix} @ONLY
               NEWLINE_STYLE ${newline})
install(FILES ${docs} ${PROJECT_BINARY_DIR}/README${text_suffix} DESTINATION .
        COMPONENT console_pair_archive EXCLUDE_FROM_ALL)

# The man pages take the version and date from debian/changelog; Windows has
# no man.
if(NOT WIN32)
  foreach(program IN LISTS programs)
    configure_file(${program}/${program}.1 man/${program}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT console_pair)
  endforeach()
endif()
