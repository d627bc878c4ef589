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
and the source package it was built from, and each licence's text (Debian's
copy in /usr/share/common-licenses, else the runtime's copyright file). The
model holds no date and no path of the build tree. The views (notice.py,
sbom.py) read what it writes and nothing else.
"""
import dataclasses
import functools
import os
import re
import shlex
import subprocess
import sys

try:
    from debian import copyright as dep5, deb822
    from debian.debfile import DebFile
    from debian.debian_support import Version
except ImportError:
    # Only the notice of a build without Debian's package database, which
    # reads no package, does without python3-debian.
    deb822 = None

# The licence of the programs themselves.
OUR_LICENCE = "MIT"


@dataclasses.dataclass
class Runtime:
    """A runtime of the table below; a keyword that is none of its fields stops at once."""
    id: str
    title: str
    # The files it may be linked from, the first of them the one whose Debian
    # package is the runtime's (only files of that package count).
    files: list
    # The Debian source package of its upstream code (a regular expression).
    upstream: str
    # The symbols that show it is in a program.
    markers: list
    # An SPDX expression.
    licence: str
    # The notice's words for the terms it comes under.
    terms: str
    # Which archive members belong to it, or not, as regular expressions on nm
    # -A's "archive:member:" prefix: by default all, and none ("(?!)" matches
    # nothing).
    members: str = ""
    exclude: str = "(?!)"
    # The release can ship its Debian source package beside the programs
    # (--c-library-source).
    ships_source: bool = False
    # The notice quotes its Debian copyright file, which lists the notices of
    # its files.
    quotes_copyright: bool = False


GCC_SOURCE = r"gcc(-[0-9.]+)?"
GCC_LICENCE = "GPL-3.0-or-later WITH GCC-exception-3.1"
GCC_TERMS = ("the GNU General Public License, version 3 or later, with the GCC Runtime "
             "Library Exception, version 3.1")


def gcc_runtimes(libgcc_files):
    """libstdc++ and libgcc, the latter linked from LIBGCC_FILES (libgcc.a first)."""
    # std::to_chars and std::from_chars for floating point hold Ryu and
    # fast_float, which are under licences of their own.
    return [Runtime(id="libstdc++", title="The GNU C++ Library (libstdc++), part of GCC",
                    files=["libstdc++.a"], upstream=GCC_SOURCE,
                    markers=["_ZSt4cout"], licence=GCC_LICENCE, terms=GCC_TERMS,
                    exclude=r"[:/](floating_to_chars|floating_from_chars)\.o:"),
            Runtime(id="libgcc",
                    title="The GCC low-level runtime library (libgcc), part of GCC",
                    files=libgcc_files, upstream=GCC_SOURCE,
                    markers=["_Unwind_RaiseException"], licence=GCC_LICENCE, terms=GCC_TERMS)]


# Files of mingw-w64-crt whose notices differ from the runtime's own, as
# Debian's copyright file for mingw-w64 lists them. gdtoa and the printf
# family are runtimes of their own here; the others have no notice in this
# file, so a program that contains them fails the check.
GDTOA_FILES = ("arithchk|dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init"
               "|hexnan|misc|qnan|smisc|strtodg|strtodnrp|strtof|strtopx|sum|ulp")
# The wide-character variants (mingw_*w.c) are mingw_pformat.c built again.
PRINTF_FILES = ("mingw_(pformat|fprintf|printf|snprintf|sprintf|vfprintf|vprintf|vsnprintf"
                "|vsprintf)w?")
OTHER_FILES = "basename|dirname|getopt|strtok_r|s_erf|sf_erf|e_fmodf?|e_powf?|e_remainderf?"
# The members of libmingwex.a built from the source files {}.
MINGWEX = "libmingwex_a-({})\\.o:".format


# The runtimes of static programs for each system, in the order the notice
# lists them.
RUNTIMES = {
    "Linux": [
        Runtime(id="glibc", title="The GNU C Library (glibc)",
                files=["libc.a", "libm.a", "crt1.o", "crti.o", "crtn.o"], upstream="glibc",
                markers=["__libc_start_main"], licence="LGPL-2.1-or-later",
                terms="the GNU Lesser General Public License, version 2.1 or later; a few of "
                      "its files are under other free licences, listed in glibc's copyright "
                      "file below",
                ships_source=True, quotes_copyright=True),
        *gcc_runtimes(["libgcc.a", "libgcc_eh.a", "crtbeginT.o", "crtbegin.o", "crtend.o",
                       "crti.o", "crtn.o"]),
    ],
    "Windows": [
        Runtime(id="mingw-w64-crt",
                title="The MinGW-w64 runtime (mingw-w64-crt): start-up code, C library "
                      "functions and import libraries",
                files=["libmingwex.a", "crt2.o", "libmingw32.a", "libmoldname.a", "libmsvcrt.a",
                       "libkernel32.a", "libadvapi32.a", "libshell32.a", "libuser32.a"],
                upstream="mingw-w64", markers=["mainCRTStartup"],
                licence="ZPL-2.1 AND LicenseRef-public-domain",
                terms="the Zope Public License, version 2.1; many of its files are in the "
                      "public domain",
                exclude=MINGWEX(f"{GDTOA_FILES}|{PRINTF_FILES}|{OTHER_FILES}")),
        Runtime(id="gdtoa", files=["libmingwex.a"], upstream="mingw-w64",
                members=MINGWEX(GDTOA_FILES),
                title="gdtoa, David M. Gay's conversions between floating-point numbers and "
                      "text, in the MinGW-w64 runtime",
                markers=["__gdtoa"], licence="LicenseRef-Lucent AND LicenseRef-David-Gay",
                terms="the permission notices of Lucent Technologies and of David M. Gay, "
                      "below"),
        Runtime(id="mingw-w64-printf", files=["libmingwex.a"], upstream="mingw-w64",
                members=MINGWEX(PRINTF_FILES), markers=["__mingw_pformat"],
                title="The printf family of the MinGW-w64 runtime (mingw_pformat.c), by Keith "
                      "Marshall",
                licence="LicenseRef-Keith-Marshall AND LicenseRef-Lucent",
                terms="Keith Marshall's permission notice, below; the code it shares with "
                      "gdtoa is under Lucent Technologies' notice"),
        *gcc_runtimes(["libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o"]),
    ],
}

# The notice's title of each licence the runtimes name (each id of their
# SPDX expressions).
LICENCE_TITLES = {
    "LGPL-2.1-or-later": "GNU Lesser General Public License, version 2.1",
    "GPL-3.0-or-later": "GNU General Public License, version 3",
    "GCC-exception-3.1": "GCC Runtime Library Exception, version 3.1",
    "ZPL-2.1": "Zope Public License, version 2.1 (ZPL-2.1)",
    "LicenseRef-public-domain": "Files in the public domain",
    "LicenseRef-Lucent": "Lucent Technologies' notice",
    "LicenseRef-David-Gay": "David M. Gay's notice",
    "LicenseRef-Keith-Marshall": "Keith Marshall's notice",
}


# Symbols the linker itself defines: section bounds, PE header fields, ARM
# and AArch64 veneers, the RISC-V global pointer, the 64-bit PowerPC TOC
# pointer and call stubs (<group>.plt_call.<symbol> and the like).
LINKER_SYMBOLS = {
    "Windows": r"^(_?__[A-Za-z0-9_]+__|_?__ImageBase|__rt_psrelocs_(start|end|size))$",
    "Linux": (r"^(_GLOBAL_OFFSET_TABLE_|_TLS_MODULE_BASE_|__ehdr_start|_edata|_end|__end__|"
              r"__bss_start|__bss_start__|__bss_end__|_bss_end__|__BSS_END__|__S?DATA_BEGIN__|"
              r"__global_pointer\$|__(preinit|init|fini)_array_(start|end)|"
              r"__rela?_iplt_(start|end)|__exidx_(start|end)|__(start|stop)_[A-Za-z0-9_]+|"
              r"_*[A-Za-z0-9_]+_from_thumb|e843419@[0-9a-f_]+|\.TOC\.|"
              r"[0-9a-f]{8}\.(long_branch|plt_branch|plt_call)(_[a-z0-9]+)*\..+)$"),
}


def fail(message):
    sys.exit(f"runtimes: {message}")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{shlex.join(command)} failed:\n{result.stderr}")
    return result.stdout


def read_text(path):
    if not os.path.exists(path):
        fail(f"{path} is missing; the notice carries its text")
    with open(path, encoding="utf-8") as f:
        return f.read()


PACKAGE_FIELDS = ("Package", "Architecture", "Version", "source:Package", "source:Version",
                  "Built-Using", "binary:Summary")


def package_fields(package):
    """{field: value} of the installed Debian PACKAGE, in one dpkg-query."""
    output = run("dpkg-query", "-W", "-f=" + "\\t".join(f"${{{f}}}" for f in PACKAGE_FIELDS),
                 package)
    return dict(zip(PACKAGE_FIELDS, output.split("\t")))


# --- The linker's evidence ----------------------------------------------------

def defined_symbols(nm, files):
    """nm's lines for the symbols FILES define; nm -A puts "file:" or
    "archive:member:" before each."""
    return [line for line in run(nm, "-A", "--defined-only", *files).splitlines() if " " in line]


def names(lines):
    return {line.rsplit(" ", 1)[1] for line in lines}


@functools.cache
def file_symbols(nm, path):
    """nm's lines for the symbols of the archive or object PATH. A linker
    script (libm.a on x86-64) stands for the archives it names."""
    with open(path, "rb") as f:
        head = f.read(64)
        script = (head + f.read()).decode() if b"GNU ld script" in head else ""
    return defined_symbols(nm, re.findall(r"/[^ \t\n()*]+\.a", script) or [path])


def read_runtimes(args, runtimes):
    """The Debian package and the symbols of each runtime, by id: the symbols
    its files define, less the members that are not its own, for the files
    the compiler links (-print-file-name, as real paths) that dpkg says the
    package of its first file installed."""
    # The compiler prints the name alone for a file it does not find.
    printed = {name: run(args.cxx, *args.cxx_option, f"-print-file-name={name}").strip()
               for name in dict.fromkeys(n for r in runtimes for n in r.files)}
    path_of = {name: os.path.realpath(path) for name, path in printed.items()
               if os.path.isabs(path)}
    output = subprocess.run(["dpkg-query", "-S", *path_of.values()], capture_output=True,
                            text=True).stdout
    package_of = {match.group(4): match.group(1) for match
                  in re.finditer(r"(?m)^([^ ,:]+(:[a-z0-9]+)?)(, [^:]+)*: (/.*)$", output)}
    packages, symbols = {}, {}
    for runtime in runtimes:
        anchor = path_of.get(runtime.files[0], "")
        package = packages[runtime.id] = package_of.get(anchor, "")
        if not package:
            fail(f"{runtime.files[0]}, which {args.cxx} links, is in no Debian package "
                 f"(found: '{anchor}')")
        symbols[runtime.id] = names(
            line for name in runtime.files if package_of.get(path_of.get(name)) == package
            for line in file_symbols(args.nm, path_of[name])
            if re.search(runtime.members, line) and not re.search(runtime.exclude, line))
    return packages, symbols


def read_programs(nm, programs):
    """nm's lines for the symbols of each program, by its name."""
    lines = {}
    for program in programs:
        lines[os.path.basename(program)] = defined_symbols(nm, [program])
        if not lines[os.path.basename(program)]:
            fail(f"{program} has no symbols: the check needs the program as linked, "
                 "before it is stripped")
    return lines


# --- Assigning it to runtimes, and checking the result ----------------------

def check_all_known(args, own, symbols, programs):
    """Every symbol of every program is its own, a runtime's or the linker's."""
    known = own.union(*symbols.values())
    linker = re.compile(LINKER_SYMBOLS[args.system])
    for name, lines in programs.items():
        unknown = {s for s in names(lines) - known if not linker.match(s)}
        if unknown:
            # Global names say most about where the symbols come from: first them.
            globals_ = names(line for line in lines if re.search(r" [A-Z] [^ ]+$", line))
            shown = sorted(unknown & globals_) + sorted(unknown - globals_)
            fail(f"{name} holds {len(unknown)} symbols from no runtime the model names, such "
                 f"as: {', '.join(shown[:12])}. Find the library that defines them ({args.nm} -A "
                 "on the archives the compiler links), then name it in "
                 "packaging/runtimes/model.py with its version, licence and notices.")


def check_one_source(runtimes, entries):
    """The runtimes of one upstream (GCC's, MinGW-w64's) come from one Debian
    source package, which the notice names once for them."""
    first = {}
    for runtime, entry in zip(runtimes, entries):
        other = first.setdefault(runtime.upstream, entry)
        if other["source"] != entry["source"]:
            fail(f"{entry['id']} comes from {entry['source']['name']} "
                 f"{entry['source']['version']}, {other['id']} from {other['source']['name']} "
                 f"{other['source']['version']}: the notice names one source package for both")


def check_all_present(objects, own, runtimes, symbols, programs):
    """Every runtime shows a marker, as its files define it, in some program."""
    # 32-bit Windows puts an underscore before C names.
    if "main" not in own and "_main" not in own:
        fail(f"no main in {' '.join(objects)}")
    prefix = "_" if "_main" in own else ""
    held = set().union(*(names(lines) for lines in programs.values()))
    for runtime in runtimes:
        if not any(prefix + m in held & symbols[runtime.id] for m in runtime.markers):
            fail(f"the model names {runtime.title}, but no program "
                 f"holds its marker symbol ({prefix}{', '.join(runtime.markers)}) as its files "
                 "define it. If the programs no longer contain it, take it out of "
                 "packaging/runtimes/model.py; if they do, pick a marker they hold.")


# --- What the model says of each runtime -------------------------------------

def upstream_source(runtime, fields):
    """(name, version) of the Debian source package of RUNTIME's upstream code:
    its package's own (FIELDS), or for Debian's cross compilers the one in its
    Built-Using."""
    source = fields["source:Package"]
    if re.fullmatch(runtime.upstream, source):
        return source, fields["source:Version"]
    for [relation, *_] in deb822.PkgRelation.parse_relations(fields["Built-Using"]):
        if re.fullmatch(runtime.upstream, relation["name"]) and relation["version"]:
            return relation["name"], relation["version"][1]
    fail(f"neither the source package of {fields['Package']} ({source}) nor its Built-Using "
         f"({fields['Built-Using']}) matches {runtime.upstream}")


def runtime_entry(runtime, fields, linking, **more):
    """The model's entry of RUNTIME, linked as LINKING from the Debian package
    of the package_fields FIELDS; MORE adds fields or replaces its id and title."""
    name, version = upstream_source(runtime, fields)
    return {
        "id": runtime.id,
        "title": runtime.title,
        "licence": runtime.licence,
        "terms": runtime.terms,
        "upstream_version": Version(version).upstream_version,
        "source": {"name": name, "version": version},
        "package": {"name": fields["Package"], "architecture": fields["Architecture"],
                    "version": fields["Version"],
                    "source": {"name": fields["source:Package"],
                               "version": fields["source:Version"]}},
        # Debian's cross compilers are built by source packages of their own.
        "built_by_another_source": fields["source:Package"] != name,
        "linking": linking,
        **more,
    }


# --- Licence texts, from the files that hold them ----------------------------

def copyright_file(entry):
    return f"/usr/share/doc/{entry['package']['name']}/copyright"


def dep5_text(path, licence):
    """The text of LICENCE in the DEP-5 copyright file PATH, from a Files
    paragraph or a paragraph of its own, and the copyright lines of every Files
    paragraph under it (none where the Copyright field only repeats the
    licence's name, as public-domain files have it)."""
    document = dep5.Copyright(read_text(path).splitlines(), strict=False)
    files = [p for p in document.all_files_paragraphs() if p.license.synopsis == licence]
    # The last text counts: a Files paragraph's own (the last one's) before a
    # paragraph of its own.
    texts = [p.license.text.strip() for p in [*document.all_license_paragraphs(), *files]
             if p.license.synopsis == licence and p.license.text.strip()]
    if not texts:
        fail(f"{path} has no text under License: {licence}")
    notices = [f"Copyright {line.strip()}\n" for p in files
               if p.copyright and p.copyright.strip() != licence
               for line in p.copyright.strip().splitlines()]
    return "".join(notices) + "\n" * bool(notices) + texts[-1] + "\n"


def licence_text(licence, entry):
    """The text of LICENCE, which the runtime ENTRY is under: Debian's copy in
    /usr/share/common-licenses (GPL-3.0-or-later is GPL-3), else the runtime's
    copyright file (GCC's exception, or its DEP-5 License: paragraph;
    LicenseRef-NAME is NAME's)."""
    common = "/usr/share/common-licenses/" + re.sub(r"(\.0)?-(only|or-later)$", "", licence)
    if os.path.exists(common):
        return read_text(common)
    if not licence.startswith("GCC-exception-"):
        return dep5_text(copyright_file(entry), licence.removeprefix("LicenseRef-"))
    # Debian carries the GCC Runtime Library Exception inside GCC's copyright file.
    version = licence.removeprefix("GCC-exception-")
    exception = re.search(rf"GCC RUNTIME LIBRARY EXCEPTION\n\nVersion {re.escape(version)},.*?"
                          r"requirements of the license of GCC\.\n",
                          read_text(copyright_file(entry)), re.S)
    if not exception:
        fail(f"no GCC Runtime Library Exception, version {version}, in {copyright_file(entry)}")
    return exception.group()


def licence_ids(expression):
    """The licence ids of the SPDX EXPRESSION, each once: its words but the
    operators."""
    words = re.findall(r"[^\s()]+", expression)
    return list(dict.fromkeys(word for word in words if word not in ("AND", "OR", "WITH")))


def licence_title(licence):
    """The notice's title of LICENCE, from LICENCE_TITLES."""
    if licence not in LICENCE_TITLES:
        fail(f"a runtime is under {licence}, which has no title in LICENCE_TITLES in "
             "packaging/runtimes/model.py")
    return LICENCE_TITLES[licence]


def licences(entries):
    """Each licence the runtime ENTRIES are under, in the order they first name
    it: its id, its title, its text and the ids of the runtimes under it."""
    entries_under = {}
    for entry in entries:
        for licence in licence_ids(entry["licence"]):
            entries_under.setdefault(licence, []).append(entry)
    return [{"id": licence, "title": licence_title(licence),
             # The text as the first runtime under it has it.
             "text": licence_text(licence, under[0]),
             "runtimes": [entry["id"] for entry in under]}
            for licence, under in entries_under.items()]


def read_model(args):
    """The model of the programs ARGS names, as the notice command gives them
    (which has found python3-debian)."""
    runtimes = RUNTIMES[args.system]
    packages, symbols = read_runtimes(args, runtimes)
    programs = read_programs(args.nm, args.programs)
    own = names(defined_symbols(args.nm, args.objects))
    check_all_known(args, own, symbols, programs)
    check_all_present(args.objects, own, runtimes, symbols, programs)
    entries = [runtime_entry(r, package_fields(packages[r.id]), "static: linked into the programs")
               for r in runtimes]
    check_one_source(runtimes, entries)
    for runtime, entry in zip(runtimes, entries):
        if runtime.ships_source and args.c_library_source:
            # The name apt-get source gives a source package's .dsc.
            source = entry["source"]
            entry["source_file"] = (f"{args.c_library_source}/{source['name']}_"
                                    f"{re.sub('^[0-9]+:', '', source['version'])}.dsc")
        if runtime.quotes_copyright:
            entry["copyright"] = read_text(copyright_file(entry))
    return {"package": args.package, "system": args.system, "target": args.target,
            "version": args.version, "licence": OUR_LICENCE,
            # Each program, and the ids of the runtimes whose symbols it holds.
            "programs": {name: [r.id for r in runtimes if names(lines) & symbols[r.id]]
                         for name, lines in programs.items()},
            "runtimes": entries,
            "licences": licences(entries)}


# --- The runtimes a .deb depends on ------------------------------------------

def deb_model(deb, members):
    """What the .deb DEB, whose files are MEMBERS, depends on: the runtimes,
    in the versions installed here for its architecture, and its other
    dependencies."""
    control = DebFile(deb).debcontrol()
    runtimes, depends = [], []
    for [relation, *_] in deb822.PkgRelation.parse_relations(control.get("Depends", "")):
        name, shown = relation["name"], deb822.PkgRelation.str([[relation]])
        if name == control["Package"].removesuffix("-dbgsym"):
            depends.append(shown)
            continue
        fields = package_fields(f"{name}:{control['Architecture']}")
        # The runtime whose upstream is the package's source package.
        runtime = next((r for r in RUNTIMES["Linux"] + RUNTIMES["Windows"]
                        if re.fullmatch(r.upstream, fields["source:Package"])), None)
        if runtime is None:
            fail(f"{deb} depends on {name}, from the source package {fields['source:Package']}, "
                 "which is no runtime packaging/runtimes/model.py knows")
        runtimes.append(runtime_entry(
            runtime, fields, "dynamic: a dependency of the package (Depends), "
            "in the version the package was built with", id=name,
            title=fields["binary:Summary"], depends=shown))
    programs = [m for m in members if m.startswith("usr/bin/")]
    return {"package": control.get("Source", control["Package"]).split()[0],
            "version": control["Version"], "licence": OUR_LICENCE,
            "programs": {os.path.basename(p): [r["id"] for r in runtimes] for p in programs},
            "runtimes": runtimes, "depends": depends}
