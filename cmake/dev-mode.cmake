# Developer-only settings: strict warnings, optional sanitizers, the tests and
# the static checks. None of this reaches a consumer build.
option(CONSOLE_PAIR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CONSOLE_PAIR_STATIC_CHECKS "Test formatting, clang-tidy and cppcheck" OFF)

if(CONSOLE_PAIR_SANITIZE AND CONSOLE_PAIR_STATIC)
  message(FATAL_ERROR "The sanitizers need CONSOLE_PAIR_STATIC=OFF")
endif()
set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

set(sources "")
foreach(program IN LISTS programs)
  list(APPEND sources "${PROJECT_SOURCE_DIR}/${program}/test.cpp")
  target_compile_options(${program} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  set_target_properties(${program} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
  if(CONSOLE_PAIR_SANITIZE)
    target_compile_options(${program} PRIVATE ${sanitize})
    target_link_options(${program} PRIVATE ${sanitize})
  endif()
endforeach()

find_program(CLANG_FORMAT_EXECUTABLE clang-format)
if(CLANG_FORMAT_EXECUTABLE)
  add_custom_target(format-check
    COMMAND ${CLANG_FORMAT_EXECUTABLE} --dry-run --Werror ${sources}
    COMMENT "Checking the format of the sources" VERBATIM)
  add_custom_target(format-fix
    COMMAND ${CLANG_FORMAT_EXECUTABLE} -i ${sources}
    COMMENT "Formatting the sources" VERBATIM)
endif()

enable_testing()
add_subdirectory(tests)
