#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""What the statically linked programs contain (model.py), and its two views:
the notice (notice.py) and the SBOMs (sbom.py), which read only what the
model gives. Each command says what it takes: runtimes.py COMMAND --help.

The licence texts come from the packages' own files: /usr/share/common-licenses
(GPL, LGPL) and /usr/share/doc/<package>/copyright (DEP-5, read by
python3-debian); the model holds them, and the views read only the model.
The notice, the model and the SBOMs hold no date but SOURCE_DATE_EPOCH and
no path of the build tree, so one machine and one set of programs always
give the same bytes.
"""
import argparse
import json
import os
import shutil
import sys

# The modules beside this script are imported with no bytecode written
# next to them: the tree holds only sources, whatever the environment.
sys.dont_write_bytecode = True
from notice import jinja2, no_database_text, notice_text
from sbom import members, sbom


def write_text(path, text, newline="LF"):
    """Write TEXT to PATH, in a folder made if need be, its lines ended by NEWLINE."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline={"LF": "\n", "CRLF": "\r\n"}[newline]) as f:
        f.write(text.strip() + "\n")


def write_json(path, document):
    write_text(path, json.dumps(document, indent=2))


def read_json(path):
    with open(path, encoding="utf-8") as f:
        model = json.load(f)
    if not model:
        sys.exit(f"runtimes: {path} holds no model: the build could not read Debian's "
                 "package database")
    return model


def notice_command(args):
    """reads the linked programs (PROGRAMS, built from OBJECTS) of the source
    package PACKAGE and writes MODEL, what they contain as JSON: each runtime,
    its version, Debian packages and licence, and the licence texts; and their
    NOTICE, OUTPUT, from it. With --c-library-source, the release ships the C
    library's Debian source package in that folder, and the notice names its
    .dsc there. Without dpkg-query, python3-debian or Jinja2, MODEL is null and
    OUTPUT says that it cannot name the runtimes."""
    # Only the commands that read the machine import model.py (and through
    # it python3-debian, which reads dpkg's tables in /usr/share): the views
    # open nothing but the model and the template.
    from model import RUNTIMES, deb822, read_model

    if args.system not in RUNTIMES:
        sys.exit(f"runtimes: no runtimes are known for static programs on {args.system}")
    # What reads Debian's package database, and what writes the notice from it.
    lacking = [name for name, found in (("dpkg-query", shutil.which("dpkg-query")),
                                        ("python3-debian", deb822), ("python3-jinja2", jinja2))
               if not found]
    if lacking:
        print(f"runtimes: warning: without {' and '.join(lacking)}, the notice of the runtimes "
              "linked into the static programs can give neither their versions nor their "
              "licence texts, and nothing checks what the programs contain. Release builds are "
              "made on Debian, with them (packaging/setup).", file=sys.stderr)
        model, text = None, no_database_text([runtime.id for runtime in RUNTIMES[args.system]])
    else:
        model = read_model(args)
        text = notice_text(model)
    write_json(args.model, model)
    write_text(args.output, text, args.newline)


def notice_of_command(args):
    """writes OUTPUT, the NOTICE of the programs MODEL describes, from MODEL alone"""
    write_text(args.output, notice_text(read_json(args.model)), args.newline)


def deb_model_command(args):
    """writes MODEL, the model of the .deb DEB: its programs, and the runtimes it
    depends on, in the versions installed here for its architecture"""
    from model import deb822, deb_model

    # Checked here, before members() reads the .deb with it.
    if deb822 is None:
        sys.exit("runtimes: reading a .deb needs python3-debian (apt-get install python3-debian)")
    write_json(args.model, deb_model(args.deb, members(args.deb)))


def sbom_command(args):
    """writes OUTPUT, the CycloneDX SBOM of ARTEFACT, a release archive or a .deb
    that holds the programs MODEL describes"""
    write_json(args.output, sbom(read_json(args.model), args.artefact))


# Each command: what runs it, whose docstring is its help, and its positional
# arguments.
COMMANDS = {"notice": (notice_command, []), "notice-of": (notice_of_command, ["model", "output"]),
            "deb-model": (deb_model_command, ["deb", "model"]),
            "sbom": (sbom_command, ["model", "artefact", "output"])}


def main():
    parser = argparse.ArgumentParser(prog="runtimes.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    for name, (function, arguments) in COMMANDS.items():
        command = commands.add_parser(name, help=function.__doc__, description=function.__doc__)
        for argument in arguments:
            command.add_argument(argument)
        # The notices' line ends.
        if name.startswith("notice"):
            command.add_argument("--newline", choices=("LF", "CRLF"), default="LF")
    notice = commands.choices["notice"]
    for option in ("package", "cxx", "system", "target", "nm", "version", "output", "model"):
        notice.add_argument(f"--{option}", required=True)
    notice.add_argument("--cxx-option", action="append", default=[])
    notice.add_argument("--c-library-source", default="")
    for option in ("--programs", "--objects"):
        notice.add_argument(option, nargs="+", required=True)
    args = parser.parse_args()
    COMMANDS[args.command][0](args)


if __name__ == "__main__":
    main()
