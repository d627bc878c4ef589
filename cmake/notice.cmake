# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Writes the notice that ships with statically linked programs: which runtime
# libraries they contain, in which versions, where their source is, and the
# licence texts and notices those libraries' licences ask to go with them.
#
#   cmake -DCXX=<C++ compiler> -DSYSTEM=<Linux|Windows> -DNM=<nm>
#         "-DPROGRAMS=<linked programs>" "-DOBJECTS=<the programs' own objects>"
#         -DVERSION=<project version> -DOUTPUT=<file> [-DNEWLINE=CRLF] -P notice.cmake
#
# What the programs contain is read from them. Every symbol nm finds in a
# program must be defined by the program's own objects, by the files of a
# runtime this notice names, or by the linker; each runtime named must show
# its marker symbol in some program. Anything else stops the build, so the
# notice cannot silently miss a library or name one that is not there.
#
# The files a runtime is linked from are the ones the compiler links
# (-print-file-name); Debian's package database tells which package installed
# them, its version and the source package it was built from. The licence
# texts come from the packages' own files: /usr/share/common-licenses (GPL,
# LGPL) and /usr/share/doc/<package>/copyright. The notice holds no date and
# no path of the build tree, so one machine and one set of programs always
# give the same bytes.
cmake_minimum_required(VERSION 3.25)

foreach(input IN ITEMS CXX SYSTEM NM PROGRAMS OBJECTS VERSION OUTPUT)
  if(NOT DEFINED ${input} OR "${${input}}" STREQUAL "")
    message(FATAL_ERROR "notice.cmake: -D${input}= is missing")
  endif()
endforeach()
if(NOT DEFINED NEWLINE)
  set(NEWLINE LF)
endif()

# write_notice TEXT: the notice, with the line ends asked for.
function(write_notice text)
  string(STRIP "${text}" text)
  string(APPEND text "\n")
  if(NEWLINE STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${OUTPUT}" "${text}")
endfunction()

find_program(DPKG_QUERY dpkg-query)
if(NOT DPKG_QUERY)
  message(WARNING "notice.cmake: no dpkg-query, so the notice of the runtimes linked into the "
                  "static programs can give neither their versions nor their licence texts, "
                  "and nothing checks what the programs contain. Release builds are made on "
                  "Debian (packaging/release).")
  write_notice("These programs are linked statically: they contain parts of their C and C++
runtime libraries (on Linux glibc, libstdc++ and libgcc; on Windows the
MinGW-w64 runtime, libstdc++ and libgcc). They were built on a system
without Debian's package database, so this notice cannot say which versions
they contain, nor carry the licence texts those libraries ask to go with
them: this build is not fit to be passed on. The release builds, made on
Debian, carry the complete notice.")
  return()
endif()

# --- The runtimes -----------------------------------------------------------
# For each: its title; the file whose package is the runtime's (ANCHOR); the
# files it may be linked from (FILES; only those of the anchor's package
# count); optionally which archive members belong to it (MEMBERS) or not
# (EXCLUDE), as regular expressions on nm -A's "archive:member:" prefix; the
# Debian source package of its upstream code (UPSTREAM, a regular
# expression); and the symbols that show it is in a program (MARKERS).
set(gcc_source "gcc(-[0-9.]+)?")
if(SYSTEM STREQUAL "Linux")
  set(parts glibc libstdcxx libgcc)
  set(glibc_TITLE "The GNU C Library (glibc)")
  set(glibc_ANCHOR libc.a)
  set(glibc_FILES crt1.o crti.o crtn.o libc.a libm.a)
  set(glibc_UPSTREAM glibc)
  set(glibc_MARKERS __libc_start_main)
  set(libgcc_FILES libgcc.a libgcc_eh.a crtbeginT.o crtbegin.o crtend.o crti.o crtn.o)
elseif(SYSTEM STREQUAL "Windows")
  set(parts crt gdtoa printf libstdcxx libgcc)
  set(crt_TITLE "The MinGW-w64 runtime (mingw-w64-crt): start-up code, C library functions\n   and import libraries")
  set(crt_ANCHOR libmingwex.a)
  set(crt_FILES crt2.o libmingw32.a libmingwex.a libmoldname.a libmsvcrt.a
                libkernel32.a libadvapi32.a libshell32.a libuser32.a)
  set(crt_UPSTREAM mingw-w64)
  set(crt_MARKERS mainCRTStartup)
  # Files of mingw-w64-crt whose notices differ from the runtime's own, as
  # Debian's copyright file for mingw-w64 lists them. gdtoa and the printf
  # family are runtimes of their own here; the others have no notice in this
  # file, so a program that contains them fails the check.
  set(gdtoa_files "arithchk|dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init"
                  "|hexnan|misc|qnan|smisc|strtodg|strtodnrp|strtof|strtopx|sum|ulp")
  string(CONCAT gdtoa_files ${gdtoa_files})
  # The wide-character variants (mingw_*w.c) are mingw_pformat.c built again.
  set(printf_files "mingw_(pformat|fprintf|printf|snprintf|sprintf|vfprintf|vprintf|vsnprintf|vsprintf)w?")
  set(other_files "basename|dirname|getopt|strtok_r|s_erf|sf_erf|e_fmodf?|e_powf?|e_remainderf?")
  set(crt_EXCLUDE "libmingwex_a-(${gdtoa_files}|${printf_files}|${other_files})\\.o:")
  set(gdtoa_TITLE "gdtoa, David M. Gay's conversions between floating-point numbers and text,\n   in the MinGW-w64 runtime")
  set(gdtoa_ANCHOR libmingwex.a)
  set(gdtoa_FILES libmingwex.a)
  set(gdtoa_MEMBERS "libmingwex_a-(${gdtoa_files})\\.o:")
  set(gdtoa_UPSTREAM mingw-w64)
  set(gdtoa_MARKERS __gdtoa)
  set(printf_TITLE "The printf family of the MinGW-w64 runtime (mingw_pformat.c),\n   by Keith Marshall")
  set(printf_ANCHOR libmingwex.a)
  set(printf_FILES libmingwex.a)
  set(printf_MEMBERS "libmingwex_a-(${printf_files})\\.o:")
  set(printf_UPSTREAM mingw-w64)
  set(printf_MARKERS __mingw_pformat)
  set(libgcc_FILES libgcc.a libgcc_eh.a crtbegin.o crtend.o)
else()
  message(FATAL_ERROR "notice.cmake: no runtimes are known for static programs on ${SYSTEM}")
endif()
set(libstdcxx_TITLE "The GNU C++ Library (libstdc++), part of GCC")
set(libstdcxx_ANCHOR libstdc++.a)
set(libstdcxx_FILES libstdc++.a)
# std::to_chars and std::from_chars for floating point hold Ryu and
# fast_float, which are under licences of their own.
set(libstdcxx_EXCLUDE "[:/](floating_to_chars|floating_from_chars)\\.o:")
set(libstdcxx_UPSTREAM ${gcc_source})
set(libstdcxx_MARKERS _ZSt4cout)
set(libgcc_TITLE "The GCC low-level runtime library (libgcc), part of GCC")
set(libgcc_ANCHOR libgcc.a)
set(libgcc_UPSTREAM ${gcc_source})
set(libgcc_MARKERS _Unwind_RaiseException)

# Symbols the linker itself defines: section bounds, PE header fields, ARM
# and AArch64 veneers, the RISC-V global pointer.
if(SYSTEM STREQUAL "Windows")
  set(linker_symbols "^(_?__[A-Za-z0-9_]+__|_?__ImageBase|__rt_psrelocs_(start|end|size))$")
else()
  string(CONCAT linker_symbols
    "^(_GLOBAL_OFFSET_TABLE_|_TLS_MODULE_BASE_|__ehdr_start|_edata|_end|__end__|"
    "__bss_start|__bss_start__|__bss_end__|_bss_end__|__BSS_END__|__S?DATA_BEGIN__|"
    "__global_pointer\\$|__(preinit|init|fini)_array_(start|end)|__rela?_iplt_(start|end)|"
    "__exidx_(start|end)|__(start|stop)_[A-Za-z0-9_]+|_*[A-Za-z0-9_]+_from_thumb|"
    "e843419@[0-9a-f_]+)$")
endif()

# --- Helpers ----------------------------------------------------------------
# nm's lines for the symbols FILES define; nm -A puts "file:" or
# "archive:member:" before each.
function(defined_symbols out)
  execute_process(COMMAND ${NM} -A --defined-only ${ARGN}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "notice.cmake: ${NM} failed on ${ARGN}:\n${error}")
  endif()
  # No symbol name holds these; they would upset CMake's lists.
  string(REPLACE ";" "?" text "${text}")
  string(REPLACE "[" "?" text "${text}")
  string(REPLACE "]" "?" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  list(FILTER lines INCLUDE REGEX " ")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The names in nm's lines: the last field.
function(symbol_names out)
  set(names ${ARGN})
  list(TRANSFORM names REPLACE "^.* " "")
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(package_field package field out)
  execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${${field}}" ${package}
                  OUTPUT_VARIABLE value RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "notice.cmake: dpkg-query -W ${package} failed: ${error}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The upstream version in a Debian version: no epoch, no Debian revision.
function(upstream_version version out)
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  string(REGEX REPLACE "-[^-]*$" "" version "${version}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# Text of LICENSE in a DEP-5 copyright file: the indented lines after its
# "License:" line in a Files paragraph, or in a paragraph of its own.
function(dep5_text file license out_text out_copyright)
  file(READ "${file}" content)
  # Semicolons would split the paragraphs into pieces of a list.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" name "${license}")
  set(continued "(\n[ \t][^\n]*)*")
  string(REGEX MATCHALL "\nFiles:[^\n]*${continued}\nCopyright:[^\n]*${continued}\nLicense: ${name}${continued}"
         paragraphs "\n${content}")
  set(copyright "")
  set(text "")
  foreach(paragraph IN LISTS paragraphs)
    string(REGEX MATCH "\nCopyright:([^\n]*${continued})" field "${paragraph}")
    string(STRIP "${CMAKE_MATCH_1}" field)
    string(REGEX REPLACE "\n[ \t]+" "\nCopyright " field "${field}")
    string(APPEND copyright "Copyright ${field}\n")
    string(REGEX MATCH "\nLicense: ${name}(${continued})" field "${paragraph}")
    if(CMAKE_MATCH_1)
      set(text "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(text STREQUAL "" AND "\n${content}" MATCHES "\n\nLicense: ${name}(${continued})")
    set(text "${CMAKE_MATCH_1}")
  endif()
  if(copyright STREQUAL "" OR text STREQUAL "")
    message(FATAL_ERROR "notice.cmake: ${file} has no files or no text under License: ${license}")
  endif()
  string(REGEX REPLACE "\n[ \t]" "\n" text "${text}")
  string(REGEX REPLACE "\n\\.(\n|$)" "\n\\1" text "${text}")
  string(STRIP "${text}" text)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${semicolon}" ";" copyright "${copyright}")
  set(${out_text} "${text}\n" PARENT_SCOPE)
  set(${out_copyright} "${copyright}" PARENT_SCOPE)
endfunction()

function(read_text file out)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "notice.cmake: ${file} is missing; the notice carries its text")
  endif()
  file(READ "${file}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# --- What each runtime is linked from, and which package that is -------------
# Where the compiler finds each file, and which package installed it (one
# dpkg-query for all: each takes a while).
set(names "")
foreach(part IN LISTS parts)
  list(APPEND names ${${part}_ANCHOR} ${${part}_FILES})
endforeach()
list(REMOVE_DUPLICATES names)
set(paths "")
foreach(name IN LISTS names)
  execute_process(COMMAND ${CXX} -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${path}")
    file(REAL_PATH "${path}" path)
    set("path_of_${name}" "${path}")
    list(APPEND paths "${path}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_QUERY} -S ${paths} OUTPUT_VARIABLE owners ERROR_QUIET)
string(REPLACE "\n" ";" owners "${owners}")
foreach(line IN LISTS owners)
  if(line MATCHES "^([^ ,:]+(:[a-z0-9]+)?)(, [^:]+)*: (/.*)$")
    set("package_of_${CMAKE_MATCH_4}" ${CMAKE_MATCH_1})
  endif()
endforeach()

foreach(part IN LISTS parts)
  set(anchor "${path_of_${${part}_ANCHOR}}")
  set(package "${package_of_${anchor}}")
  if(package STREQUAL "")
    message(FATAL_ERROR "notice.cmake: ${${part}_ANCHOR}, which ${CXX} links, is in no Debian "
                        "package (found: '${anchor}')")
  endif()
  set(${part}_PACKAGE ${package})
  set(lines "")
  foreach(name IN LISTS ${part}_FILES)
    set(path "${path_of_${name}}")
    if(NOT package_of_${path} STREQUAL package)
      continue()
    endif()
    if(NOT DEFINED "lines_of_${path}")
      # A linker script (libm.a on x86-64) names the archives it stands for.
      file(READ "${path}" head LIMIT 64)
      if(head MATCHES "GNU ld script")
        file(READ "${path}" script)
        string(REGEX MATCHALL "/[^ \t\n()*]+\\.a" listed "${script}")
        defined_symbols("lines_of_${path}" ${listed})
      else()
        defined_symbols("lines_of_${path}" "${path}")
      endif()
    endif()
    list(APPEND lines ${lines_of_${path}})
  endforeach()
  if(DEFINED ${part}_MEMBERS)
    list(FILTER lines INCLUDE REGEX "${${part}_MEMBERS}")
  endif()
  if(DEFINED ${part}_EXCLUDE)
    list(FILTER lines EXCLUDE REGEX "${${part}_EXCLUDE}")
  endif()
  symbol_names(${part}_SYMBOLS ${lines})
  list(APPEND known_symbols ${${part}_SYMBOLS})
endforeach()

# --- What the programs contain -----------------------------------------------
defined_symbols(lines ${OBJECTS})
symbol_names(own_symbols ${lines})
# 32-bit Windows puts an underscore before C names.
if("_main" IN_LIST own_symbols)
  set(prefix _)
elseif("main" IN_LIST own_symbols)
  set(prefix "")
else()
  message(FATAL_ERROR "notice.cmake: no main in ${OBJECTS}")
endif()
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME)
  list(APPEND program_names ${name})
  defined_symbols(lines "${program}")
  symbol_names(symbols ${lines})
  if(NOT symbols)
    message(FATAL_ERROR "notice.cmake: ${program} has no symbols: the check needs the "
                        "program as linked, before it is stripped")
  endif()
  set(unknown ${symbols})
  list(REMOVE_ITEM unknown ${own_symbols} ${known_symbols})
  list(FILTER unknown EXCLUDE REGEX "${linker_symbols}")
  if(unknown)
    # Global names say most about where the symbols come from: first them.
    list(FILTER lines INCLUDE REGEX " [A-Z] [^ ]+$")
    symbol_names(globals ${lines})
    set(local_unknown ${unknown})
    list(REMOVE_ITEM local_unknown ${globals})
    set(shown ${unknown})
    list(REMOVE_ITEM shown ${local_unknown})
    list(APPEND shown ${local_unknown})
    list(LENGTH unknown count)
    list(SUBLIST shown 0 12 shown)
    list(JOIN shown ", " shown)
    message(FATAL_ERROR "notice.cmake: ${name} holds ${count} symbols from no runtime the notice "
                        "names, such as: ${shown}. Find the library that defines them "
                        "(${NM} -A on the archives the compiler links), then name it in "
                        "cmake/notice.cmake with its version, licence and notices.")
  endif()
  foreach(part IN LISTS parts)
    foreach(marker IN LISTS ${part}_MARKERS)
      if("${prefix}${marker}" IN_LIST symbols AND "${prefix}${marker}" IN_LIST ${part}_SYMBOLS)
        set(${part}_FOUND TRUE)
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(part IN LISTS parts)
  if(NOT ${part}_FOUND)
    string(REPLACE "\n   " " " title "${${part}_TITLE}")
    list(JOIN ${part}_MARKERS ", " markers)
    message(FATAL_ERROR "notice.cmake: the notice names ${title}, but no program holds its "
                        "marker symbol (${prefix}${markers}) as its files define it. If the "
                        "programs no longer contain it, take it out of cmake/notice.cmake; if they "
                        "do, pick a marker they hold.")
  endif()
endforeach()

# --- Versions ------------------------------------------------------------------
foreach(part IN LISTS parts)
  set(package ${${part}_PACKAGE})
  package_field(${package} Package name)
  package_field(${package} Version version)
  package_field(${package} source:Package source)
  package_field(${package} source:Version source_version)
  package_field(${package} Built-Using built_using)
  # The upstream code's source package: the package's own, or for Debian's
  # cross compilers the one named in Built-Using.
  set(pattern "^(${${part}_UPSTREAM})$")
  if(source MATCHES "${pattern}")
    set(upstream_source ${source})
    set(upstream_source_version ${source_version})
  else()
    set(upstream_source "")
    string(REPLACE ", " ";" built_using "${built_using}")
    foreach(entry IN LISTS built_using)
      if(entry MATCHES "^([^ ]+) \\(= ([^)]+)\\)$")
        set(entry_source ${CMAKE_MATCH_1})
        set(entry_version ${CMAKE_MATCH_2})
        if(entry_source MATCHES "${pattern}")
          set(upstream_source ${entry_source})
          set(upstream_source_version ${entry_version})
        endif()
      endif()
    endforeach()
    if(upstream_source STREQUAL "")
      message(FATAL_ERROR "notice.cmake: neither the source package of ${package} (${source}) "
                          "nor its Built-Using (${built_using}) matches ${pattern}")
    endif()
  endif()
  upstream_version("${upstream_source_version}" upstream)
  set(line "   Debian package:   ${name} ${version}")
  if(NOT source STREQUAL upstream_source)
    string(APPEND line "\n                     (built by the source package ${source} ${source_version})")
  endif()
  set(${part}_UPSTREAM_VERSION ${upstream})
  set(${part}_SOURCE "${upstream_source} ${upstream_source_version}")
  set(${part}_SOURCE_NAME ${upstream_source})
  set(${part}_SOURCE_VERSION ${upstream_source_version})
  set(${part}_VERSIONS "   Upstream version: ${upstream}
   Debian source:    ${upstream_source} ${upstream_source_version}
${line}
")
  set(${part}_NAME ${name})
  set(${part}_COPYRIGHT_FILE "/usr/share/doc/${name}/copyright")
endforeach()

# --- The texts -------------------------------------------------------------------
function(section title body out)
  string(REGEX REPLACE "[ \t\n]+$" "" body "${body}")
  string(REGEX REPLACE "." "-" underline "${title}")
  set(${out} "${${out}}\n\n${title}\n${underline}\n\n${body}" PARENT_SCOPE)
endfunction()

list(JOIN program_names ", " programs_text)
if(SYSTEM STREQUAL "Windows")
  set(licence_file LICENSE.txt)
else()
  set(licence_file LICENSE)
endif()
read_text(/usr/share/common-licenses/GPL-3 gpl3)
# Debian carries the GCC Runtime Library Exception inside GCC's copyright file.
read_text("${libgcc_COPYRIGHT_FILE}" gcc_copyright)
string(FIND "${gcc_copyright}" "GCC RUNTIME LIBRARY EXCEPTION\n" begin)
string(FIND "${gcc_copyright}" "requirements of the license of GCC.\n" end)
if(begin LESS 0 OR end LESS begin)
  message(FATAL_ERROR "notice.cmake: no GCC Runtime Library Exception in ${libgcc_COPYRIGHT_FILE}")
endif()
math(EXPR length "${end} + 36 - ${begin}")
string(SUBSTRING "${gcc_copyright}" ${begin} ${length} gcc_exception)
if(NOT gcc_exception MATCHES "^GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3\\.1, 31 March 2009\n")
  message(FATAL_ERROR "notice.cmake: the GCC Runtime Library Exception in "
                      "${libgcc_COPYRIGHT_FILE} is not version 3.1")
endif()

set(gcc_licence "   Licence:          GNU General Public License, version 3 or later, with the
                     GCC Runtime Library Exception, version 3.1
                     (GPL-3.0-or-later WITH GCC-exception-3.1)
")

set(title "Runtime libraries linked into the programs")
string(REGEX REPLACE "." "=" underline "${title}")
set(notice "${title}
${underline}

Programs: ${programs_text}
Licence:  MIT (see ${licence_file})

They are linked statically, so each program also contains parts of the
libraries below, which come under licences of their own. This notice names
those libraries and their versions, says where their source is, and carries
the licence texts and notices that go with the programs. It was written by
the build that linked the programs, from the libraries that build used.

")

if(SYSTEM STREQUAL "Linux")
  read_text(/usr/share/common-licenses/LGPL-2.1 lgpl)
  read_text("${glibc_COPYRIGHT_FILE}" glibc_copyright)
  string(APPEND notice "1. ${glibc_TITLE}
   Licence:          GNU Lesser General Public License, version 2.1 or later
                     (LGPL-2.1-or-later); a few of its files are under other
                     free licences, listed in glibc's copyright file below
${glibc_VERSIONS}
2. ${libstdcxx_TITLE}
${gcc_licence}${libstdcxx_VERSIONS}
3. ${libgcc_TITLE}
${gcc_licence}${libgcc_VERSIONS}")
else()
  dep5_text("${crt_COPYRIGHT_FILE}" ZPL-2.1 zpl_text zpl_copyright)
  dep5_text("${crt_COPYRIGHT_FILE}" public-domain pd_text pd_copyright)
  dep5_text("${crt_COPYRIGHT_FILE}" Lucent lucent_text lucent_copyright)
  dep5_text("${crt_COPYRIGHT_FILE}" David-Gay gay_text gay_copyright)
  dep5_text("${crt_COPYRIGHT_FILE}" Keith-Marshall marshall_text marshall_copyright)
  string(APPEND notice "1. ${crt_TITLE}
   Licence:          Zope Public License, version 2.1 (ZPL-2.1); many of its
                     files are in the public domain
${crt_VERSIONS}
2. ${gdtoa_TITLE}
   Licence:          the permission notices of Lucent Technologies and of
                     David M. Gay, below
${gdtoa_VERSIONS}
3. ${printf_TITLE}
   Licence:          Keith Marshall's permission notice, below; the code it
                     shares with gdtoa is under Lucent Technologies' notice
${printf_VERSIONS}
4. ${libstdcxx_TITLE}
${gcc_licence}${libstdcxx_VERSIONS}
5. ${libgcc_TITLE}
${gcc_licence}${libgcc_VERSIONS}
The C library the programs call at run time, msvcrt.dll, is part of Windows
and is not in them.
")
endif()

string(APPEND notice "
A few files of libstdc++ and libgcc are under other terms, each of which lets
them be linked into any program and the result be distributed without
conditions coming from them: the demangler from GCC's libiberty
(GPL-2.0-or-later with that permission) and the floating-point emulation
soft-fp that GCC shares with glibc (LGPL-2.1-or-later with that permission).")

section("Versions" "The upstream version is the release of the library's own project. The Debian
versions are those of the packages on the machine that built the programs. A
Debian source package holds an upstream release with Debian's changes, and
its version is the upstream version followed, after the last hyphen, by
Debian's revision. \"Debian package\" names the binary package that holds the
library the compiler linked; where Debian builds that package from a source
package of its own, as for its cross compilers, \"built by\" names it, and
\"Debian source\" names the source package of the library's code that it was
built with." notice)

if(SYSTEM STREQUAL "Linux")
  section("Source code and relinking (LGPL-2.1, section 6)"
"The GNU C Library is under the LGPL, which allows these programs to be
distributed linked with it provided that you can have the library's source
and can link the programs again with a library you have changed.

- The library's source: Debian's source package ${glibc_SOURCE_NAME}, version ${glibc_SOURCE_VERSION},
  is the complete source of the GNU C Library in these programs (upstream
  glibc ${glibc_UPSTREAM_VERSION} with Debian's changes). On a Debian system with source
  repositories configured,

      apt-get source ${glibc_SOURCE_NAME}=${glibc_SOURCE_VERSION}

  gets it from any Debian archive that still carries that version.

- The programs' source: console-pair-${VERSION}.tar.gz, released beside these
  programs, is their complete source, with the CMake build that made them.
  To link them with a changed GNU C Library, build that source with a GCC
  whose C library is yours, for example through --sysroot or a toolchain
  built with it (these programs were built with GCC ${libstdcxx_UPSTREAM_VERSION}):

      cmake -S console-pair-${VERSION} -B build -DCONSOLE_PAIR_STATIC=ON
      cmake --build build

  The build links the programs statically with the C library of the
  compiler it uses; CMake's -DCMAKE_CXX_COMPILER and -DCMAKE_CXX_FLAGS
  choose that compiler and its options.

libstdc++ and libgcc are under the GPL with the GCC Runtime Library
Exception, which asks for neither their source nor relinking when, as here,
the programs were compiled with GCC. Their source is Debian's source package
${libstdcxx_SOURCE}." notice)
  section("GNU Lesser General Public License, version 2.1 (the GNU C Library)" "${lgpl}" notice)
  section("The GNU C Library's licence notices, from Debian's copyright file"
"This is the copyright file of the Debian package ${glibc_NAME}, Debian's
account of the licences of the GNU C Library's files. The glibc version its
first line names is not kept up to date there; the version in these
programs is the one given above. It points to licence texts where a Debian
system keeps them: the GNU LGPL 2.1 is in this notice, and the GNU GPL 2 it
names applies to glibc's utility programs, which these programs do not
contain.

${glibc_copyright}" notice)
else()
  section("Source code"
"console-pair-${VERSION}.tar.gz, released beside these programs, is their
complete source, with the CMake build that made them. The MinGW-w64
runtime's source is Debian's source package ${crt_SOURCE}; GCC's, for
libstdc++ and libgcc, is Debian's source package ${libstdcxx_SOURCE}." notice)
  section("MinGW-w64 runtime: Zope Public License, version 2.1 (ZPL-2.1)"
          "${zpl_copyright}\n${zpl_text}" notice)
  section("MinGW-w64 runtime: files in the public domain" "${pd_text}" notice)
  section("gdtoa and mingw_pformat.c: Lucent Technologies' notice"
          "${lucent_copyright}\n${lucent_text}" notice)
  section("gdtoa (qnan.c, strtodnrp.c): David M. Gay's notice"
          "${gay_copyright}\n${gay_text}" notice)
  section("The printf family of the MinGW-w64 runtime: Keith Marshall's notice"
          "${marshall_copyright}\n${marshall_text}" notice)
endif()
section("GNU General Public License, version 3 (libstdc++ and libgcc)" "${gpl3}" notice)
section("GCC Runtime Library Exception, version 3.1 (libstdc++ and libgcc)" "${gcc_exception}" notice)

write_notice("${notice}")
