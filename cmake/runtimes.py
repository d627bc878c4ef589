#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""What the statically linked programs contain, and two views of it.

  runtimes.py notice --cxx CXX [--cxx-option=OPTION...] --system Linux|Windows
                     --nm NM --version VERSION --output NOTICE --model MODEL
                     [--newline CRLF] [--c-library-source FOLDER]
                     --programs PROGRAM... --objects OBJECT...
      reads the linked programs and writes their NOTICE, and MODEL, what they
      contain as JSON: each runtime, its version, Debian packages and licence;
      with --c-library-source, the release ships the C library's Debian
      source package in FOLDER, and the notice names its .dsc there
  runtimes.py sbom MODEL ARCHIVE OUTPUT
      the CycloneDX SBOM of a release archive that holds the programs MODEL
      describes
  runtimes.py sbom-deb DEB OUTPUT
      the CycloneDX SBOM of a .deb: its files, and the runtimes it depends on,
      in the versions installed here for its architecture

What the programs contain is read from them. Every symbol nm finds in a
program must be defined by the program's own objects, by the files of a
runtime named below, or by the linker; each runtime named must show its
marker symbol in some program. Anything else stops the build, so the notice
cannot silently miss a library or name one that is not there.

The files a runtime is linked from are the ones the compiler links
(-print-file-name, with the options the programs were linked with);
Debian's package database tells which package installed them, its version
and the source package it was built from. The licence texts come from the
packages' own files: /usr/share/common-licenses (GPL, LGPL) and
/usr/share/doc/<package>/copyright (DEP-5, read by python3-debian).
The notice, the model and the SBOMs hold no date but SOURCE_DATE_EPOCH and
no path of the build tree, so one machine and one set of programs always
give the same bytes.
"""
import argparse
import datetime
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import urllib.parse
import uuid
import zipfile
from dataclasses import dataclass, field
from typing import Optional

# --- The runtimes -----------------------------------------------------------
# For each: its title; the file whose package is the runtime's (anchor); the
# files it may be linked from (files; only those of the anchor's package
# count); optionally which archive members belong to it (members) or not
# (exclude), as regular expressions on nm -A's "archive:member:" prefix; the
# Debian source package of its upstream code (upstream, a regular
# expression); the symbols that show it is in a program (markers); and its
# licence as an SPDX expression.

GCC_SOURCE = r"gcc(-[0-9.]+)?"
GCC_LICENCE = "GPL-3.0-or-later WITH GCC-exception-3.1"
OUR_LICENCE = "MIT"


@dataclass
class Runtime:
    id: str
    title: str
    anchor: str
    files: list
    upstream: str
    markers: list
    licence: str
    members: Optional[str] = None
    exclude: Optional[str] = None
    # Filled in from the programs and the package database.
    package: str = ""
    symbols: set = field(default_factory=set)


def libstdcxx():
    # std::to_chars and std::from_chars for floating point hold Ryu and
    # fast_float, which are under licences of their own.
    return Runtime("libstdc++", "The GNU C++ Library (libstdc++), part of GCC", "libstdc++.a",
                   ["libstdc++.a"], GCC_SOURCE, ["_ZSt4cout"], GCC_LICENCE,
                   exclude=r"[:/](floating_to_chars|floating_from_chars)\.o:")


def libgcc(files):
    return Runtime("libgcc", "The GCC low-level runtime library (libgcc), part of GCC", "libgcc.a",
                   files, GCC_SOURCE, ["_Unwind_RaiseException"], GCC_LICENCE)


# Files of mingw-w64-crt whose notices differ from the runtime's own, as
# Debian's copyright file for mingw-w64 lists them. gdtoa and the printf
# family are runtimes of their own here; the others have no notice in this
# file, so a program that contains them fails the check.
GDTOA_FILES = ("arithchk|dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init"
               "|hexnan|misc|qnan|smisc|strtodg|strtodnrp|strtof|strtopx|sum|ulp")
# The wide-character variants (mingw_*w.c) are mingw_pformat.c built again.
PRINTF_FILES = "mingw_(pformat|fprintf|printf|snprintf|sprintf|vfprintf|vprintf|vsnprintf|vsprintf)w?"
OTHER_FILES = "basename|dirname|getopt|strtok_r|s_erf|sf_erf|e_fmodf?|e_powf?|e_remainderf?"


def runtimes_of(system):
    if system == "Linux":
        return [
            Runtime("glibc", "The GNU C Library (glibc)", "libc.a",
                    ["crt1.o", "crti.o", "crtn.o", "libc.a", "libm.a"], "glibc",
                    ["__libc_start_main"], "LGPL-2.1-or-later"),
            libstdcxx(),
            libgcc(["libgcc.a", "libgcc_eh.a", "crtbeginT.o", "crtbegin.o", "crtend.o", "crti.o", "crtn.o"]),
        ]
    if system == "Windows":
        return [
            Runtime("mingw-w64-crt",
                    "The MinGW-w64 runtime (mingw-w64-crt): start-up code, C library functions\n"
                    "   and import libraries", "libmingwex.a",
                    ["crt2.o", "libmingw32.a", "libmingwex.a", "libmoldname.a", "libmsvcrt.a",
                     "libkernel32.a", "libadvapi32.a", "libshell32.a", "libuser32.a"],
                    "mingw-w64", ["mainCRTStartup"], "ZPL-2.1 AND LicenseRef-public-domain",
                    exclude=f"libmingwex_a-({GDTOA_FILES}|{PRINTF_FILES}|{OTHER_FILES})\\.o:"),
            Runtime("gdtoa",
                    "gdtoa, David M. Gay's conversions between floating-point numbers and text,\n"
                    "   in the MinGW-w64 runtime", "libmingwex.a", ["libmingwex.a"], "mingw-w64",
                    ["__gdtoa"], "LicenseRef-Lucent AND LicenseRef-David-Gay",
                    members=f"libmingwex_a-({GDTOA_FILES})\\.o:"),
            Runtime("mingw-w64-printf",
                    "The printf family of the MinGW-w64 runtime (mingw_pformat.c),\n"
                    "   by Keith Marshall", "libmingwex.a", ["libmingwex.a"], "mingw-w64",
                    ["__mingw_pformat"], "LicenseRef-Keith-Marshall AND LicenseRef-Lucent",
                    members=f"libmingwex_a-({PRINTF_FILES})\\.o:"),
            libstdcxx(),
            libgcc(["libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o"]),
        ]
    sys.exit(f"runtimes.py: no runtimes are known for static programs on {system}")


def licence_of_source(source):
    """The SPDX licence of the runtime whose Debian source package is SOURCE."""
    for runtime in runtimes_of("Linux") + runtimes_of("Windows"):
        if re.fullmatch(runtime.upstream, source):
            return runtime.licence
    return None


# Symbols the linker itself defines: section bounds, PE header fields, ARM
# and AArch64 veneers, the RISC-V global pointer, the 64-bit PowerPC TOC
# pointer and call stubs (<group>.plt_call.<symbol> and the like).
LINKER_SYMBOLS = {
    "Windows": r"^(_?__[A-Za-z0-9_]+__|_?__ImageBase|__rt_psrelocs_(start|end|size))$",
    "Linux": (r"^(_GLOBAL_OFFSET_TABLE_|_TLS_MODULE_BASE_|__ehdr_start|_edata|_end|__end__|"
              r"__bss_start|__bss_start__|__bss_end__|_bss_end__|__BSS_END__|__S?DATA_BEGIN__|"
              r"__global_pointer\$|__(preinit|init|fini)_array_(start|end)|__rela?_iplt_(start|end)|"
              r"__exidx_(start|end)|__(start|stop)_[A-Za-z0-9_]+|_*[A-Za-z0-9_]+_from_thumb|"
              r"e843419@[0-9a-f_]+|\.TOC\.|[0-9a-f]{8}\.(long_branch|plt_branch|plt_call)(_[a-z0-9]+)*\..+)$"),
}


def fail(message):
    sys.exit(f"runtimes.py: {message}")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command[:3])} ... failed:\n{result.stderr}")
    return result.stdout


def defined_symbols(nm, files):
    """nm's lines for the symbols FILES define; nm -A puts "file:" or
    "archive:member:" before each."""
    return [line for line in run(nm, "-A", "--defined-only", *files).splitlines() if " " in line]


def names(lines):
    return {line.rsplit(" ", 1)[1] for line in lines}


def package_field(package, name):
    return run("dpkg-query", "-W", f"-f=${{{name}}}", package)


def upstream_version(version):
    """The upstream version in a Debian version: no epoch, no Debian revision."""
    return re.sub(r"-[^-]*$", "", re.sub(r"^[0-9]+:", "", version))


# --- The model: what the programs contain --------------------------------------

def read_model(args):
    runtimes = runtimes_of(args.system)
    nm = args.nm

    # Where the compiler finds each file, and which package installed it.
    path_of = {}
    for name in dict.fromkeys(n for r in runtimes for n in [r.anchor] + r.files):
        path = subprocess.run([args.cxx, *args.cxx_option, f"-print-file-name={name}"],
                              capture_output=True, text=True).stdout.strip()
        if os.path.isabs(path):
            path_of[name] = os.path.realpath(path)
    owners = subprocess.run(["dpkg-query", "-S", *path_of.values()], capture_output=True,
                            text=True).stdout
    package_of = {}
    for line in owners.splitlines():
        match = re.match(r"^([^ ,:]+(:[a-z0-9]+)?)(, [^:]+)*: (/.*)$", line)
        if match:
            package_of[match.group(4)] = match.group(1)

    lines_of = {}
    known = set()
    for runtime in runtimes:
        anchor = path_of.get(runtime.anchor, "")
        runtime.package = package_of.get(anchor, "")
        if not runtime.package:
            fail(f"{runtime.anchor}, which {args.cxx} links, is in no Debian package "
                 f"(found: '{anchor}')")
        lines = []
        for name in runtime.files:
            path = path_of.get(name)
            if path is None or package_of.get(path) != runtime.package:
                continue
            if path not in lines_of:
                with open(path, "rb") as f:
                    head = f.read(64)
                if b"GNU ld script" in head:
                    # A linker script (libm.a on x86-64) names the archives it stands for.
                    with open(path, encoding="utf-8") as f:
                        listed = re.findall(r"/[^ \t\n()*]+\.a", f.read())
                    lines_of[path] = defined_symbols(nm, listed)
                else:
                    lines_of[path] = defined_symbols(nm, [path])
            lines += lines_of[path]
        if runtime.members:
            lines = [line for line in lines if re.search(runtime.members, line)]
        if runtime.exclude:
            lines = [line for line in lines if not re.search(runtime.exclude, line)]
        runtime.symbols = names(lines)
        known |= runtime.symbols

    own = names(defined_symbols(nm, args.objects))
    # 32-bit Windows puts an underscore before C names.
    if "_main" in own:
        prefix = "_"
    elif "main" in own:
        prefix = ""
    else:
        fail(f"no main in {' '.join(args.objects)}")
    linker = re.compile(LINKER_SYMBOLS[args.system])
    found = set()
    programs = {}
    for program in args.programs:
        name = os.path.basename(program)
        lines = defined_symbols(nm, [program])
        symbols = names(lines)
        if not symbols:
            fail(f"{program} has no symbols: the check needs the program as linked, "
                 "before it is stripped")
        unknown = {s for s in symbols - own - known if not linker.match(s)}
        if unknown:
            # Global names say most about where the symbols come from: first them.
            globals_ = names(l for l in lines if re.search(r" [A-Z] [^ ]+$", l))
            shown = sorted(unknown & globals_) + sorted(unknown - globals_)
            fail(f"{name} holds {len(unknown)} symbols from no runtime the notice names, such "
                 f"as: {', '.join(shown[:12])}. Find the library that defines them ({nm} -A on "
                 "the archives the compiler links), then name it in cmake/runtimes.py with its "
                 "version, licence and notices.")
        programs[name] = [r.id for r in runtimes if symbols & r.symbols]
        for runtime in runtimes:
            if any(prefix + m in symbols and prefix + m in runtime.symbols for m in runtime.markers):
                found.add(runtime.id)
    for runtime in runtimes:
        if runtime.id not in found:
            fail(f"the notice names {runtime.title.replace(chr(10) + '   ', ' ')}, but no program "
                 f"holds its marker symbol ({prefix}{', '.join(runtime.markers)}) as its files "
                 "define it. If the programs no longer contain it, take it out of "
                 "cmake/runtimes.py; if they do, pick a marker they hold.")

    model = {"system": args.system, "version": args.version, "programs": programs, "runtimes": []}
    for runtime in runtimes:
        package = runtime.package
        source = package_field(package, "source:Package")
        source_version = package_field(package, "source:Version")
        # The upstream code's source package: the package's own, or for
        # Debian's cross compilers the one named in Built-Using.
        if re.fullmatch(runtime.upstream, source):
            upstream = (source, source_version)
        else:
            built_using = package_field(package, "Built-Using")
            upstream = None
            for entry in built_using.split(", "):
                match = re.fullmatch(r"([^ ]+) \(= ([^)]+)\)", entry)
                if match and re.fullmatch(runtime.upstream, match.group(1)):
                    upstream = (match.group(1), match.group(2))
            if upstream is None:
                fail(f"neither the source package of {package} ({source}) nor its Built-Using "
                     f"({built_using}) matches {runtime.upstream}")
        model["runtimes"].append({
            "id": runtime.id,
            "title": runtime.title,
            "licence": runtime.licence,
            "upstream_version": upstream_version(upstream[1]),
            "source": {"name": upstream[0], "version": upstream[1]},
            "package": {"name": package_field(package, "Package"),
                        "architecture": package_field(package, "Architecture"),
                        "version": package_field(package, "Version"),
                        "source": {"name": source, "version": source_version}},
            "linking": "static: linked into the programs",
        })
        if runtime.id == "glibc" and args.c_library_source:
            # The name apt-get source gives a source package's .dsc.
            model["runtimes"][-1]["source_file"] = (
                f"{args.c_library_source}/{upstream[0]}_{re.sub('^[0-9]+:', '', upstream[1])}.dsc")
    return model


# --- View 1: the notice -----------------------------------------------------------

def read_text(path):
    if not os.path.exists(path):
        fail(f"{path} is missing; the notice carries its text")
    with open(path, encoding="utf-8") as f:
        return f.read()


def dep5_text(path, licence):
    """The text of LICENCE in the DEP-5 copyright file PATH, from a Files
    paragraph or a paragraph of its own, and the copyright lines of every Files
    paragraph under it."""
    from debian import deb822

    copyright_lines = ""
    text = ""
    standalone = ""
    with open(path, encoding="utf-8") as f:
        for paragraph in deb822.Deb822.iter_paragraphs(f):
            value = paragraph.get("License", "")
            first, _, rest = value.partition("\n")
            if first.strip() != licence:
                continue
            if "Files" in paragraph and "Copyright" in paragraph:
                holders = re.sub(r"\n[ \t]+", "\nCopyright ", paragraph["Copyright"].strip())
                copyright_lines += f"Copyright {holders}\n"
                if rest:
                    text = rest
            elif "Files" not in paragraph:
                standalone = rest
    text = text or standalone
    if not copyright_lines or not text:
        fail(f"{path} has no files or no text under License: {licence}")
    text = re.sub(r"\n[ \t]", "\n", "\n" + text.lstrip("\n"))
    text = re.sub(r"\n\.(\n|$)", r"\n\1", text)
    return text.strip() + "\n", copyright_lines


def section(title, body):
    body = body.rstrip(" \t\n")
    return f"\n\n{title}\n{'-' * len(title)}\n\n{body}"


GCC_LICENCE_LINES = """   Licence:          GNU General Public License, version 3 or later, with the
                     GCC Runtime Library Exception, version 3.1
                     (GPL-3.0-or-later WITH GCC-exception-3.1)
"""


def versions_text(runtime):
    package, source = runtime["package"], runtime["source"]
    line = f"   Debian package:   {package['name']} {package['version']}"
    if package["source"]["name"] != source["name"]:
        line += (f"\n                     (built by the source package {package['source']['name']} "
                 f"{package['source']['version']})")
    return (f"   Upstream version: {runtime['upstream_version']}\n"
            f"   Debian source:    {source['name']} {source['version']}\n{line}\n")


def glibc_source_text(glibc):
    source = glibc["source"]
    if "source_file" in glibc:
        folder, dsc = os.path.split(glibc["source_file"])
        return f"""- The library's source goes with these programs: {dsc}
  and the files it names, in the folder {folder}/ of the release these
  programs come from, are Debian's source package {source['name']}, version
  {source['version']}: the complete source of the GNU C Library in these
  programs (upstream glibc {glibc['upstream_version']} with Debian's changes).

      dpkg-source -x {dsc}

  unpacks it. (On a Debian system with source repositories configured,
  apt-get source {source['name']}={source['version']} gets the same files.)"""
    return f"""- The library's source: Debian's source package {source['name']}, version {source['version']},
  is the complete source of the GNU C Library in these programs (upstream
  glibc {glibc['upstream_version']} with Debian's changes). On a Debian system with source
  repositories configured,

      apt-get source {source['name']}={source['version']}

  gets it from any Debian archive that still carries that version."""


def notice_text(model, programs_text):
    system, version = model["system"], model["version"]
    rt = {r["id"]: r for r in model["runtimes"]}
    entry = {i: f"{r['title']}\n" for i, r in rt.items()}
    versions = {i: versions_text(r) for i, r in rt.items()}
    licence_file = "LICENSE.txt" if system == "Windows" else "LICENSE"
    gpl3 = read_text("/usr/share/common-licenses/GPL-3")
    # Debian carries the GCC Runtime Library Exception inside GCC's copyright file.
    gcc_copyright_file = f"/usr/share/doc/{rt['libgcc']['package']['name']}/copyright"
    gcc_copyright = read_text(gcc_copyright_file)
    begin = gcc_copyright.find("GCC RUNTIME LIBRARY EXCEPTION\n")
    end_mark = "requirements of the license of GCC.\n"
    end = gcc_copyright.find(end_mark)
    if begin < 0 or end < begin:
        fail(f"no GCC Runtime Library Exception in {gcc_copyright_file}")
    gcc_exception = gcc_copyright[begin:end + len(end_mark)]
    if not gcc_exception.startswith("GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3.1, 31 March 2009\n"):
        fail(f"the GCC Runtime Library Exception in {gcc_copyright_file} is not version 3.1")

    title = "Runtime libraries linked into the programs"
    notice = f"""{title}
{'=' * len(title)}

Programs: {programs_text}
Licence:  MIT (see {licence_file})

They are linked statically, so each program also contains parts of the
libraries below, which come under licences of their own. This notice names
those libraries and their versions, says where their source is, and carries
the licence texts and notices that go with the programs. It was written by
the build that linked the programs, from the libraries that build used.

"""
    if system == "Linux":
        lgpl = read_text("/usr/share/common-licenses/LGPL-2.1")
        glibc = rt["glibc"]
        glibc_copyright = read_text(f"/usr/share/doc/{glibc['package']['name']}/copyright")
        notice += f"""1. {entry['glibc']}   Licence:          GNU Lesser General Public License, version 2.1 or later
                     (LGPL-2.1-or-later); a few of its files are under other
                     free licences, listed in glibc's copyright file below
{versions['glibc']}
2. {entry['libstdc++']}{GCC_LICENCE_LINES}{versions['libstdc++']}
3. {entry['libgcc']}{GCC_LICENCE_LINES}{versions['libgcc']}"""
    else:
        crt_copyright = f"/usr/share/doc/{rt['mingw-w64-crt']['package']['name']}/copyright"
        zpl_text, zpl_copyright = dep5_text(crt_copyright, "ZPL-2.1")
        pd_text, _ = dep5_text(crt_copyright, "public-domain")
        lucent_text, lucent_copyright = dep5_text(crt_copyright, "Lucent")
        gay_text, gay_copyright = dep5_text(crt_copyright, "David-Gay")
        marshall_text, marshall_copyright = dep5_text(crt_copyright, "Keith-Marshall")
        notice += f"""1. {entry['mingw-w64-crt']}   Licence:          Zope Public License, version 2.1 (ZPL-2.1); many of its
                     files are in the public domain
{versions['mingw-w64-crt']}
2. {entry['gdtoa']}   Licence:          the permission notices of Lucent Technologies and of
                     David M. Gay, below
{versions['gdtoa']}
3. {entry['mingw-w64-printf']}   Licence:          Keith Marshall's permission notice, below; the code it
                     shares with gdtoa is under Lucent Technologies' notice
{versions['mingw-w64-printf']}
4. {entry['libstdc++']}{GCC_LICENCE_LINES}{versions['libstdc++']}
5. {entry['libgcc']}{GCC_LICENCE_LINES}{versions['libgcc']}
The C library the programs call at run time, msvcrt.dll, is part of Windows
and is not in them.
"""
    notice += """
A few files of libstdc++ and libgcc are under other terms, each of which lets
them be linked into any program and the result be distributed without
conditions coming from them: the demangler from GCC's libiberty
(GPL-2.0-or-later with that permission) and the floating-point emulation
soft-fp that GCC shares with glibc (LGPL-2.1-or-later with that permission)."""
    notice += section("Versions", """The upstream version is the release of the library's own project. The Debian
versions are those of the packages on the machine that built the programs. A
Debian source package holds an upstream release with Debian's changes, and
its version is the upstream version followed, after the last hyphen, by
Debian's revision. "Debian package" names the binary package that holds the
library the compiler linked; where Debian builds that package from a source
package of its own, as for its cross compilers, "built by" names it, and
"Debian source" names the source package of the library's code that it was
built with.""")
    gcc_source = f"{rt['libstdc++']['source']['name']} {rt['libstdc++']['source']['version']}"
    if system == "Linux":
        notice += section("Source code and relinking (LGPL-2.1, section 6)", f"""The GNU C Library is under the LGPL, which allows these programs to be
distributed linked with it provided that you can have the library's source
and can link the programs again with a library you have changed.

{glibc_source_text(glibc)}

- The programs' source: console-pair-{version}.tar.gz, released beside these
  programs, is their complete source, with the CMake build that made them.
  To link them with a changed GNU C Library, build that source with a GCC
  whose C library is yours, for example through --sysroot or a toolchain
  built with it (these programs were built with GCC {rt['libstdc++']['upstream_version']}):

      cmake -S console-pair-{version} -B build -DCONSOLE_PAIR_STATIC=ON
      cmake --build build

  The build links the programs statically with the C library of the
  compiler it uses; CMake's -DCMAKE_CXX_COMPILER and -DCMAKE_CXX_FLAGS
  choose that compiler and its options.

libstdc++ and libgcc are under the GPL with the GCC Runtime Library
Exception, which asks for neither their source nor relinking when, as here,
the programs were compiled with GCC. Their source is Debian's source package
{gcc_source}.""")
        notice += section("GNU Lesser General Public License, version 2.1 (the GNU C Library)", lgpl)
        notice += section("The GNU C Library's licence notices, from Debian's copyright file", f"""This is the copyright file of the Debian package {glibc['package']['name']}, Debian's
account of the licences of the GNU C Library's files. The glibc version its
first line names is not kept up to date there; the version in these
programs is the one given above. It points to licence texts where a Debian
system keeps them: the GNU LGPL 2.1 is in this notice, and the GNU GPL 2 it
names applies to glibc's utility programs, which these programs do not
contain.

{glibc_copyright}""")
    else:
        crt_source = rt["mingw-w64-crt"]["source"]
        notice += section("Source code", f"""console-pair-{version}.tar.gz, released beside these programs, is their
complete source, with the CMake build that made them. The MinGW-w64
runtime's source is Debian's source package {crt_source['name']} {crt_source['version']}; GCC's, for
libstdc++ and libgcc, is Debian's source package {gcc_source}.

None of the runtimes' licences asks for their source to go with the
programs: the MinGW-w64 runtime's (the Zope Public License 2.1, the public
domain, and the permission notices of Lucent Technologies, David M. Gay and
Keith Marshall below) ask only that their notices go with it, and the GCC
Runtime Library Exception lets programs that GCC compiled be passed on
under terms of their own choice.""")
        notice += section("MinGW-w64 runtime: Zope Public License, version 2.1 (ZPL-2.1)",
                          f"{zpl_copyright}\n{zpl_text}")
        notice += section("MinGW-w64 runtime: files in the public domain", pd_text)
        notice += section("gdtoa and mingw_pformat.c: Lucent Technologies' notice",
                          f"{lucent_copyright}\n{lucent_text}")
        notice += section("gdtoa (qnan.c, strtodnrp.c): David M. Gay's notice",
                          f"{gay_copyright}\n{gay_text}")
        notice += section("The printf family of the MinGW-w64 runtime: Keith Marshall's notice",
                          f"{marshall_copyright}\n{marshall_text}")
    notice += section("GNU General Public License, version 3 (libstdc++ and libgcc)", gpl3)
    notice += section("GCC Runtime Library Exception, version 3.1 (libstdc++ and libgcc)", gcc_exception)
    return notice


def write_text(path, text, newline):
    text = text.strip() + "\n"
    if newline == "CRLF":
        text = text.replace("\n", "\r\n")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


NO_DATABASE_NOTICE = """These programs are linked statically: they contain parts of their C and C++
runtime libraries (on Linux glibc, libstdc++ and libgcc; on Windows the
MinGW-w64 runtime, libstdc++ and libgcc). They were built on a system
without Debian's package database, so this notice cannot say which versions
they contain, nor carry the licence texts those libraries ask to go with
them: this build is not fit to be passed on. The release builds, made on
Debian, carry the complete notice."""


def notice_command(args):
    if shutil.which("dpkg-query") is None:
        print("runtimes.py: warning: no dpkg-query, so the notice of the runtimes linked into the "
              "static programs can give neither their versions nor their licence texts, and "
              "nothing checks what the programs contain. Release builds are made on Debian "
              "(packaging/release).", file=sys.stderr)
        write_text(args.output, NO_DATABASE_NOTICE, args.newline)
        write_text(args.model, json.dumps(None), "LF")
        return
    model = read_model(args)
    programs_text = ", ".join(os.path.basename(p) for p in args.programs)
    write_text(args.output, notice_text(model, programs_text), args.newline)
    write_text(args.model, json.dumps(model, indent=2), "LF")


# --- View 2: the SBOM (CycloneDX) -----------------------------------------------------

def sha256(data):
    return hashlib.sha256(data).hexdigest()


def purl_of_source(name, version):
    return f"pkg:deb/debian/{name}@{urllib.parse.quote(version, safe='')}?arch=source"


def prop(name, value):
    return {"name": f"console-pair:{name}", "value": value}


def runtime_component(runtime):
    package = runtime["package"]
    properties = [prop("linking", runtime["linking"]),
                  prop("upstream-version", runtime["upstream_version"]),
                  prop("debian-package", f"{package['name']}:{package['architecture']} "
                                         f"{package['version']}")]
    if package["source"]["name"] != runtime["source"]["name"]:
        properties.append(prop("debian-package-built-by", f"{package['source']['name']} "
                                                          f"{package['source']['version']}"))
    if "depends" in runtime:
        properties.append(prop("depends", runtime["depends"]))
    references = {}
    if "source_file" in runtime:
        # Where the release holds the source: beside the artefact.
        references = {"externalReferences": [{"type": "source-distribution",
                                              "url": runtime["source_file"]}]}
    return {
        "type": "library",
        "bom-ref": f"runtime:{runtime['id']}",
        "name": runtime["id"],
        "version": runtime["source"]["version"],
        "description": " ".join(runtime["title"].split()),
        "scope": "required",
        "licenses": [{"expression": runtime["licence"]}],
        "purl": purl_of_source(runtime["source"]["name"], runtime["source"]["version"]),
        **references,
        "properties": properties,
    }


def sbom_document(artefact_name, artefact_bytes, version, files, runtimes, depends):
    """FILES: [(bom-ref, name, path in the artefact, bytes, type)]; DEPENDS:
    {bom-ref of a file: [runtime ids]}."""
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    components = []
    for ref, name, path, data, kind in files:
        components.append({
            "type": kind, "bom-ref": ref, "name": name, "version": version,
            "hashes": [{"alg": "SHA-256", "content": sha256(data)}],
            "licenses": [{"expression": OUR_LICENCE}] if kind == "application" else [],
            "evidence": {"occurrences": [{"location": path}]},
        })
        if not components[-1]["licenses"]:
            del components[-1]["licenses"]
    components += [runtime_component(r) for r in runtimes]
    document = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "serialNumber": "",
        "version": 1,
        "metadata": {
            "timestamp": datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
                                          .strftime("%Y-%m-%dT%H:%M:%SZ"),
            "component": {
                "type": "file", "bom-ref": "artefact", "name": artefact_name, "version": version,
                "hashes": [{"alg": "SHA-256", "content": sha256(artefact_bytes)}],
            },
        },
        "components": components,
        "dependencies": [{"ref": "artefact", "dependsOn": [f[0] for f in files]}]
                        + [{"ref": ref, "dependsOn": [f"runtime:{i}" for i in ids]}
                           for ref, ids in depends.items()]
                        + [{"ref": f"runtime:{r['id']}", "dependsOn": []} for r in runtimes],
    }
    # The serial number is derived from everything else in the document.
    digest = sha256(json.dumps(document, sort_keys=True).encode())
    document["serialNumber"] = f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, 'sha256:' + digest)}"
    return document


def write_json(path, document):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=2, ensure_ascii=False)
        f.write("\n")


def archive_members(path):
    """{member name: bytes} of the regular files in a .tar.gz or .zip."""
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            return {i.filename: z.read(i) for i in z.infolist() if not i.is_dir()}
    with tarfile.open(path) as t:
        return {m.name: t.extractfile(m).read() for m in t.getmembers() if m.isfile()}


def sbom_command(args):
    with open(args.model, encoding="utf-8") as f:
        model = json.load(f)
    if not model:
        fail(f"{args.model} holds no model: the build had no Debian package database")
    members = archive_members(args.archive)
    files, depends = [], {}
    for program, ids in model["programs"].items():
        matches = [m for m in members if os.path.basename(m) == program]
        if len(matches) != 1:
            fail(f"{args.archive} holds {len(matches)} files named {program}")
        ref = f"program:{program}"
        files.append((ref, program, matches[0], members[matches[0]], "application"))
        depends[ref] = ids
    with open(args.archive, "rb") as f:
        artefact = f.read()
    write_json(args.output, sbom_document(os.path.basename(args.archive), artefact,
                                          model["version"], files, model["runtimes"], depends))


def sbom_deb_command(args):
    from debian import deb822

    control = deb822.Deb822(run("dpkg-deb", "-f", args.deb))
    arch, version = control["Architecture"], control["Version"]
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", args.deb], capture_output=True,
                          check=True).stdout
    files = []
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        for member in t.getmembers():
            if not member.isfile():
                continue
            path = member.name.removeprefix("./")
            program = path.startswith("usr/bin/")
            if not program and not path.startswith("usr/lib/debug/"):
                continue
            files.append((f"file:{path}", os.path.basename(path), path, t.extractfile(member).read(),
                          "application" if program else "file"))
    runtimes, others = [], []
    for alternatives in deb822.PkgRelation.parse_relations(control.get("Depends", "")):
        relation = alternatives[0]
        name = relation["name"]
        depends = name + (f" ({' '.join(relation['version'])})" if relation.get("version") else "")
        if name == control["Package"].removesuffix("-dbgsym"):
            others.append(depends)
            continue
        installed = f"{name}:{arch}"
        source = package_field(installed, "source:Package")
        licence = licence_of_source(source)
        if licence is None:
            fail(f"{args.deb} depends on {name}, from the source package {source}, which is no "
                 "runtime cmake/runtimes.py knows")
        source_version = package_field(installed, "source:Version")
        runtimes.append({
            "id": name, "title": package_field(installed, "binary:Summary"), "licence": licence,
            "upstream_version": upstream_version(source_version),
            "source": {"name": source, "version": source_version},
            "package": {"name": name, "architecture": arch,
                        "version": package_field(installed, "Version"),
                        "source": {"name": source, "version": source_version}},
            "linking": "dynamic: a dependency of the package (Depends), "
                       "in the version the package was built with",
            "depends": depends,
        })
    with open(args.deb, "rb") as f:
        artefact = f.read()
    programs = {f[0]: [r["id"] for r in runtimes] for f in files if f[4] == "application"}
    document = sbom_document(os.path.basename(args.deb), artefact, version, files, runtimes, programs)
    if others:
        document["metadata"]["component"]["properties"] = [prop("depends", d) for d in others]
        digest = sha256(json.dumps({**document, "serialNumber": ""}, sort_keys=True).encode())
        document["serialNumber"] = f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, 'sha256:' + digest)}"
    write_json(args.output, document)


def main():
    parser = argparse.ArgumentParser(prog="runtimes.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    notice = commands.add_parser("notice")
    for option in ("cxx", "system", "nm", "version", "output", "model"):
        notice.add_argument(f"--{option}", required=True)
    notice.add_argument("--newline", choices=("LF", "CRLF"), default="LF")
    notice.add_argument("--cxx-option", action="append", default=[])
    notice.add_argument("--c-library-source", default="")
    notice.add_argument("--programs", nargs="+", required=True)
    notice.add_argument("--objects", nargs="+", required=True)
    sbom = commands.add_parser("sbom")
    for argument in ("model", "archive", "output"):
        sbom.add_argument(argument)
    sbom_deb = commands.add_parser("sbom-deb")
    sbom_deb.add_argument("deb")
    sbom_deb.add_argument("output")
    args = parser.parse_args()
    {"notice": notice_command, "sbom": sbom_command, "sbom-deb": sbom_deb_command}[args.command](args)


if __name__ == "__main__":
    main()
