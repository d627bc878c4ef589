# SPDX-License-Identifier: MIT
# Which command-line family the C++ compiler belongs to, so that each option
# goes only to compilers that take it: MSVC for cl and clang-cl, GNU for GCC,
# Clang and AppleClang; anything else gets no options of ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(cxx_family MSVC)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  set(cxx_family GNU)
else()
  set(cxx_family "")
endif()
