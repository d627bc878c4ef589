# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Prints, one word a line, the command that runs a Windows program under Wine
# the way the build's own tests do (cmake/mingw-w64.cmake), with Wine's
# prefix in the build folder. Run in a build folder of a Windows preset:
#   cmake -DCONSOLE_PAIR_TRIPLET=i686-w64-mingw32 -P .../tests/wine-command.cmake
# (cmake -P takes the working directory for CMAKE_BINARY_DIR.)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/mingw-w64.cmake)
if(NOT WINE_EXECUTABLE)
  message(FATAL_ERROR "Wine is not installed")
endif()
foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
  message("${word}")
endforeach()
