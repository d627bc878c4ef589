# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Developer-only settings: strict warnings, optional sanitizers, the tests and
# the static checks. None of this reaches a consumer build.
option(CONSOLE_PAIR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CONSOLE_PAIR_STATIC_CHECKS "Test formatting, clang-tidy and cppcheck" OFF)
option(CONSOLE_PAIR_MEMCHECK "Run each program under valgrind's memcheck" OFF)

if(cxx_family STREQUAL "MSVC")
  set(warnings /W4 /permissive-)
elseif(cxx_family STREQUAL "GNU")
  set(warnings -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
endif()
# A warning fails the developer's build. A distribution's build, whose
# compiler may be newer than any we test with, configures with
# `cmake --compile-no-warning-as-error` (debian/rules), which overrides this.
set_property(TARGET ${programs} PROPERTY COMPILE_WARNING_AS_ERROR ON)

if(CONSOLE_PAIR_SANITIZE)
  if(NOT cxx_family STREQUAL "GNU")
    message(FATAL_ERROR "CONSOLE_PAIR_SANITIZE needs GCC or Clang")
  elseif(CONSOLE_PAIR_STATIC)
    message(FATAL_ERROR "The sanitizers need CONSOLE_PAIR_STATIC=OFF")
  endif()
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()

set_property(TARGET ${programs} APPEND PROPERTY COMPILE_OPTIONS ${warnings} ${sanitize})
set_property(TARGET ${programs} APPEND PROPERTY LINK_OPTIONS ${sanitize})
list(TRANSFORM programs REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/test.cpp" OUTPUT_VARIABLE sources)

# clang-format, or that of the base's LLVM generation (cmake/debian.tsv):
# the static checks need it, and the compilation database, where clang-tidy
# reads the compiler's flags.
if(CONSOLE_PAIR_STATIC_CHECKS)
  set_property(TARGET ${programs} PROPERTY EXPORT_COMPILE_COMMANDS ON)
  set(required REQUIRED)
endif()
console_pair_fields(debian llvm llvm)
find_program(CLANG_FORMAT_EXECUTABLE NAMES clang-format clang-format-${llvm} ${required})
if(CLANG_FORMAT_EXECUTABLE)
  add_custom_target(format-fix
    COMMAND ${CLANG_FORMAT_EXECUTABLE} -i ${sources}
    COMMENT "Formatting the sources" VERBATIM)
endif()

# CTest's switch: a build that will not run the tests need not configure them.
option(BUILD_TESTING "Build the tests" ON)
if(BUILD_TESTING)
  enable_testing()
  add_subdirectory(tests)
endif()
