# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The notice: a view of the model (runtimes.json), written from the Jinja
template templates/NOTICE.txt, one template for a static Linux archive and a
Windows zip. The template is the NOTICE as it reads, with the model's values
put in: its fields ({{ package }}, {{ programs }}, ...) and each runtime by
its id ({{ lib.glibc.source.version }}, {{ lib["libstdc++"] }}). The notice's
own words for each runtime's terms and each licence's title are the model's
too ({{ runtime.terms }}, {{ licence.title }}): model.py writes the terms in
each runtime's entry of its table, and the titles in LICENCE_TITLES beside
it. A value the model does not give stops the build.

A paragraph (its lines up to an empty one) with no value in it stays as the
template writes it, and so does a value put in as_is (a licence text, a
copyright file). In the others, a line of "-" or "=" under a title is as
long as the title. Prose, and list items ("- "), are wrapped again at WIDTH;
in any other paragraph (a table of "Label: value" lines, code), a line that
grows past WIDTH goes on under its first value after its label (the text up
to ": " or ". "). The notice carries the text of each licence the model's
runtimes are under, and of no other, since the model lists them and the
template puts in each.
"""
import os
import pathlib
import re
import textwrap

try:
    import jinja2
except ImportError:
    # Only the short notice, of a build that cannot read the runtimes, does
    # without it.
    jinja2 = None

WIDTH = 78
# Words are not broken, at hyphens (package names, versions) nor otherwise.
WRAP = {"width": WIDTH, "break_long_words": False, "break_on_hyphens": False}
# Put before each value the template prints, so that the layout can tell
# the values from the template's own words; taken out of the notice.
VALUE = "\0"


class AsIs(str):
    """A value put in as it is, its trailing white space aside."""


def indent(line):
    return len(line) - len(line.lstrip(" "))


def hang(line):
    """LINE, if longer than WIDTH, wrapped from its first value after its
    label (the text up to ": " or ". "), its further lines starting there."""
    label = re.search(r"[:.] ", line)
    column = len(line[:max(line.find(VALUE, label.end() if label else 0), 0)].replace(VALUE, ""))
    line = line.replace(VALUE, "")
    if len(line) <= WIDTH:
        return line
    return textwrap.fill(line[column:], initial_indent=line[:column],
                         subsequent_indent=" " * column, **WRAP)


def text_indent(line):
    """The column where the text of LINE starts: after its indent, and after
    the "- " of a list item."""
    return indent(line) + (2 if line.lstrip(" ").startswith("- ") else 0)


def is_prose(lines):
    """Prose or a list item ("- "), with its later lines indented like its
    text: neither code (indented further) nor a table of "Label: value" lines."""
    return (indent(lines[0]) <= 2
            and all(indent(line) == text_indent(lines[0]) for line in lines[1:])
            and not all(re.match(r" *[A-Z][a-z ]*: ", line) for line in lines))


def paragraph(match):
    """The paragraph MATCH (its lines up to an empty one) laid out: as the
    template writes it if no value is in it; a title's line of "-" or "=" as
    long as the title; prose (is_prose) wrapped again at WIDTH; any other
    line wrapped under its first value (hang)."""
    lines = match.group().split("\n")
    if VALUE not in match.group():
        return match.group()
    if len(lines) == 2 and re.fullmatch(r"-+|=+", lines[1]):
        title = lines[0].replace(VALUE, "")
        return f"{title}\n{lines[1][0] * len(title)}"
    if is_prose(lines):
        return textwrap.fill(" ".join(" ".join(lines).replace(VALUE, "").split()),
                             initial_indent=" " * indent(lines[0]),
                             subsequent_indent=" " * text_indent(lines[0]), **WRAP)
    return "\n".join(map(hang, lines))


TEMPLATES = pathlib.Path(__file__).resolve().parent / "templates"


def notice_text(model):
    """The NOTICE of the programs MODEL describes."""
    if jinja2 is None:
        raise SystemExit("runtimes: the notice needs python3-jinja2 "
                         "(apt-get install python3-jinja2)")
    templates = jinja2.Environment(
        loader=jinja2.FileSystemLoader(TEMPLATES),
        trim_blocks=True, lstrip_blocks=True, keep_trailing_newline=True,
        undefined=jinja2.StrictUndefined,
        finalize=lambda value: value if isinstance(value, AsIs) else VALUE + str(value))
    templates.filters.update(as_is=lambda text: AsIs(text.rstrip()), basename=os.path.basename,
                             dirname=os.path.dirname)
    try:
        text = templates.get_template("NOTICE.txt").render(
            **model, lib={r["id"]: r for r in model["runtimes"]})
    except jinja2.UndefinedError as error:
        raise SystemExit("runtimes: the notice's template NOTICE.txt names what the model "
                         f"does not give: {error}")
    # Each paragraph laid out: its lines up to an empty one.
    return re.sub(r"(?m)^.+(\n.+)*", paragraph, text)


def no_database_text(ids):
    """The notice of programs built without reading Debian's package
    database: the runtimes IDS are in them, but nothing can say which
    versions. A plain text, its one value put in by str.format."""
    text = (TEMPLATES / "no-database.txt").read_text(encoding="utf-8")
    return text.format(runtimes=" and ".join(filter(None, [", ".join(ids[:-1]), ids[-1]])))
