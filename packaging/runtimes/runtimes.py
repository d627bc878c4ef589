#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""What the statically linked programs contain (model.py), and its two views:
the notice (notice.py) and the SBOMs (sbom.py), which read only what the
model gives.

  runtimes.py notice --cxx CXX [--cxx-option=OPTION...] --system Linux|Windows
                     --target TRIPLET --nm NM --version VERSION --output NOTICE
                     --model MODEL [--newline CRLF] [--c-library-source FOLDER]
                     --programs PROGRAM... --objects OBJECT...
      reads the linked programs and writes MODEL, what they contain as JSON:
      each runtime, its version, Debian packages and licence; and their
      NOTICE, from it. With --c-library-source, the release ships the C
      library's Debian source package in FOLDER, and the notice names its
      .dsc there. Without Debian's package database (no dpkg-query), MODEL
      is null and the NOTICE says that it cannot name the runtimes.
  runtimes.py notice-of MODEL NOTICE [--newline CRLF]
      writes the NOTICE of the programs MODEL describes
  runtimes.py sbom MODEL ARCHIVE OUTPUT
      the CycloneDX SBOM of a release archive that holds the programs MODEL
      describes
  runtimes.py sbom-deb DEB OUTPUT
      the CycloneDX SBOM of a .deb: its files, and the runtimes it depends on,
      in the versions installed here for its architecture

The licence texts come from the packages' own files: /usr/share/common-licenses
(GPL, LGPL) and /usr/share/doc/<package>/copyright (DEP-5, read by
python3-debian). The notice, the model and the SBOMs hold no date but
SOURCE_DATE_EPOCH and no path of the build tree, so one machine and one set
of programs always give the same bytes.
"""
import argparse
import json
import shutil
import sys

# The modules beside this script are imported with no bytecode written
# next to them: the tree holds only sources, whatever the environment.
sys.dont_write_bytecode = True
from model import deb_model, read_model, runtime_ids
from notice import no_database_text, notice_text
from sbom import archive_sbom, deb_sbom


def write_text(path, text, newline="LF"):
    text = text.strip() + "\n"
    if newline == "CRLF":
        text = text.replace("\n", "\r\n")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def write_json(path, document):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=2, ensure_ascii=False)
        f.write("\n")


def read_json(path):
    with open(path, encoding="utf-8") as f:
        model = json.load(f)
    if not model:
        sys.exit(f"runtimes: {path} holds no model: the build had no Debian package database")
    return model


def notice_command(args):
    if shutil.which("dpkg-query") is None:
        print("runtimes: warning: no dpkg-query, so the notice of the runtimes linked into the "
              "static programs can give neither their versions nor their licence texts, and "
              "nothing checks what the programs contain. Release builds are made on Debian "
              "(packaging/release).", file=sys.stderr)
        write_text(args.output, no_database_text(runtime_ids(args.system)), args.newline)
        write_text(args.model, json.dumps(None))
        return
    model = read_model(args)
    write_text(args.model, json.dumps(model, indent=2))
    write_text(args.output, notice_text(model), args.newline)


def main():
    parser = argparse.ArgumentParser(prog="runtimes.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    notice = commands.add_parser("notice")
    for option in ("cxx", "system", "target", "nm", "version", "output", "model"):
        notice.add_argument(f"--{option}", required=True)
    notice.add_argument("--newline", choices=("LF", "CRLF"), default="LF")
    notice.add_argument("--cxx-option", action="append", default=[])
    notice.add_argument("--c-library-source", default="")
    notice.add_argument("--programs", nargs="+", required=True)
    notice.add_argument("--objects", nargs="+", required=True)
    notice_of = commands.add_parser("notice-of")
    notice_of.add_argument("model")
    notice_of.add_argument("output")
    notice_of.add_argument("--newline", choices=("LF", "CRLF"), default="LF")
    sbom = commands.add_parser("sbom")
    for argument in ("model", "archive", "output"):
        sbom.add_argument(argument)
    sbom_deb = commands.add_parser("sbom-deb")
    sbom_deb.add_argument("deb")
    sbom_deb.add_argument("output")
    args = parser.parse_args()
    if args.command == "notice":
        notice_command(args)
    elif args.command == "notice-of":
        write_text(args.output, notice_text(read_json(args.model)), args.newline)
    elif args.command == "sbom":
        write_json(args.output, archive_sbom(read_json(args.model), args.archive))
    else:
        write_json(args.output, deb_sbom(deb_model(args.deb), args.deb))


if __name__ == "__main__":
    main()
