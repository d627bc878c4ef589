# Developer-only settings: strict warnings on the programs, and the tests.
foreach(program IN ITEMS show_values pointer_distance)
  target_compile_options(${program} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  set_target_properties(${program} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
endforeach()

enable_testing()
add_subdirectory(tests)
