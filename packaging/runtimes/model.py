# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The model: what the statically linked programs contain, read from them.

Every symbol nm finds in a program must be defined by the program's own
objects, by the files of a runtime named below, or by the linker; each
runtime named must show its marker symbol in some program. Anything else
stops the build, so the model cannot silently miss a library or name one
that is not there.

The files a runtime is linked from are the ones the compiler links
(-print-file-name, with the options the programs were linked with);
Debian's package database tells which package installed them, its version
and the source package it was built from. The model holds no date and no
path of the build tree.
"""
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field
from typing import Optional

# --- The runtimes -----------------------------------------------------------
# For each: its title; the file whose package is the runtime's (anchor); the
# files it may be linked from (files; only those of the anchor's package
# count); optionally which archive members belong to it (members) or not
# (exclude), as regular expressions on nm -A's "archive:member:" prefix; the
# Debian source package of its upstream code (upstream, a regular
# expression); the symbols that show it is in a program (markers); its
# licence as an SPDX expression, and in words (terms). The notice also takes
# from it the templates (packaging/runtimes/templates/) of what it says
# about the runtime: after the list of runtimes (note), in its Source code
# section (source_terms), and after its licence texts (appendix); the same
# template named by several runtimes is written once. ships_source: the
# release can ship the runtime's Debian source package beside the programs
# (--c-library-source).

GCC_SOURCE = r"gcc(-[0-9.]+)?"
GCC_LICENCE = "GPL-3.0-or-later WITH GCC-exception-3.1"
GCC_TERMS = ("the GNU General Public License, version 3 or later, with the GCC Runtime "
             "Library Exception, version 3.1")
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
    terms: str
    members: Optional[str] = None
    exclude: Optional[str] = None
    note: Optional[str] = None
    source_terms: Optional[str] = None
    appendix: Optional[str] = None
    ships_source: bool = False
    # Filled in from the programs and the package database.
    package: str = ""
    symbols: set = field(default_factory=set)


def libstdcxx():
    # std::to_chars and std::from_chars for floating point hold Ryu and
    # fast_float, which are under licences of their own.
    return Runtime("libstdc++", "The GNU C++ Library (libstdc++), part of GCC", "libstdc++.a",
                   ["libstdc++.a"], GCC_SOURCE, ["_ZSt4cout"], GCC_LICENCE, GCC_TERMS,
                   exclude=r"[:/](floating_to_chars|floating_from_chars)\.o:",
                   note="gcc-other-terms", source_terms="gcc-source")


def libgcc(files):
    return Runtime("libgcc", "The GCC low-level runtime library (libgcc), part of GCC", "libgcc.a",
                   files, GCC_SOURCE, ["_Unwind_RaiseException"], GCC_LICENCE, GCC_TERMS,
                   note="gcc-other-terms", source_terms="gcc-source")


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
                    ["__libc_start_main"], "LGPL-2.1-or-later",
                    "the GNU Lesser General Public License, version 2.1 or later; a few of its "
                    "files are under other free licences, listed in glibc's copyright file below",
                    source_terms="glibc-relinking", appendix="glibc-copyright", ships_source=True),
            libstdcxx(),
            libgcc(["libgcc.a", "libgcc_eh.a", "crtbeginT.o", "crtbegin.o", "crtend.o", "crti.o", "crtn.o"]),
        ]
    if system == "Windows":
        return [
            Runtime("mingw-w64-crt",
                    "The MinGW-w64 runtime (mingw-w64-crt): start-up code, C library functions "
                    "and import libraries", "libmingwex.a",
                    ["crt2.o", "libmingw32.a", "libmingwex.a", "libmoldname.a", "libmsvcrt.a",
                     "libkernel32.a", "libadvapi32.a", "libshell32.a", "libuser32.a"],
                    "mingw-w64", ["mainCRTStartup"], "ZPL-2.1 AND LicenseRef-public-domain",
                    "the Zope Public License, version 2.1; many of its files are in the public "
                    "domain",
                    exclude=f"libmingwex_a-({GDTOA_FILES}|{PRINTF_FILES}|{OTHER_FILES})\\.o:",
                    note="msvcrt", source_terms="mingw-source"),
            Runtime("gdtoa",
                    "gdtoa, David M. Gay's conversions between floating-point numbers and text, "
                    "in the MinGW-w64 runtime", "libmingwex.a", ["libmingwex.a"], "mingw-w64",
                    ["__gdtoa"], "LicenseRef-Lucent AND LicenseRef-David-Gay",
                    "the permission notices of Lucent Technologies and of David M. Gay, below",
                    members=f"libmingwex_a-({GDTOA_FILES})\\.o:", source_terms="mingw-source"),
            Runtime("mingw-w64-printf",
                    "The printf family of the MinGW-w64 runtime (mingw_pformat.c), "
                    "by Keith Marshall", "libmingwex.a", ["libmingwex.a"], "mingw-w64",
                    ["__mingw_pformat"], "LicenseRef-Keith-Marshall AND LicenseRef-Lucent",
                    "Keith Marshall's permission notice, below; the code it shares with gdtoa "
                    "is under Lucent Technologies' notice",
                    members=f"libmingwex_a-({PRINTF_FILES})\\.o:", source_terms="mingw-source"),
            libstdcxx(),
            libgcc(["libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o"]),
        ]
    fail(f"no runtimes are known for static programs on {system}")


def runtime_table(system):
    """The runtimes of SYSTEM by id."""
    return {runtime.id: runtime for runtime in runtimes_of(system)}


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
    sys.exit(f"runtimes: {message}")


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


# --- Reading the programs --------------------------------------------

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
            fail(f"{name} holds {len(unknown)} symbols from no runtime the model names, such "
                 f"as: {', '.join(shown[:12])}. Find the library that defines them ({nm} -A on "
                 "the archives the compiler links), then name it in packaging/runtimes/model.py with its "
                 "version, licence and notices.")
        programs[name] = [r.id for r in runtimes if symbols & r.symbols]
        for runtime in runtimes:
            if any(prefix + m in symbols and prefix + m in runtime.symbols for m in runtime.markers):
                found.add(runtime.id)
    for runtime in runtimes:
        if runtime.id not in found:
            fail(f"the model names {runtime.title}, but no program "
                 f"holds its marker symbol ({prefix}{', '.join(runtime.markers)}) as its files "
                 "define it. If the programs no longer contain it, take it out of "
                 "packaging/runtimes/model.py; if they do, pick a marker they hold.")

    model = {"system": args.system, "target": args.target, "version": args.version,
             "programs": programs, "runtimes": []}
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
            "terms": runtime.terms,
            "upstream_version": upstream_version(upstream[1]),
            "source": {"name": upstream[0], "version": upstream[1]},
            "package": {"name": package_field(package, "Package"),
                        "architecture": package_field(package, "Architecture"),
                        "version": package_field(package, "Version"),
                        "source": {"name": source, "version": source_version}},
            "linking": "static: linked into the programs",
        })
        if runtime.ships_source and args.c_library_source:
            # The name apt-get source gives a source package's .dsc.
            model["runtimes"][-1]["source_file"] = (
                f"{args.c_library_source}/{upstream[0]}_{re.sub('^[0-9]+:', '', upstream[1])}.dsc")
    return model
