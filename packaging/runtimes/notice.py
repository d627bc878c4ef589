# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The notice: a view of the model (runtimes.json), written from the
template of its kind of artefact, templates/NOTICE-<system>.txt: a static
Linux archive's, or a Windows zip's. A template is the NOTICE as it reads,
with the model's values put in:

  ${version}, ${programs}, ${licence}   the programs' release, names, licence
  ${ID.FIELD...}        a field of the runtime ID (${glibc.source.version});
                        of a file name, .name and .folder are its parts
  ${licence_text.L}     the text of the licence L (an SPDX id): Debian's copy
                        in /usr/share/common-licenses, else the runtime's
                        copyright file (GCC's exception, or its DEP-5 License:
                        paragraph; LicenseRef-NAME is NAME's)
  ${under.L}            the ids of the runtimes under L
  ${copyright.ID}       the copyright file of the runtime ID's package
  % for runtime         the lines up to "% end", for each runtime in the
                        model's order: ${runtime.FIELD...}, ${number}
  % if PATH [!= PATH]   the lines up to "% else" or "% end" where the value
                        is there (or differs), else those after "% else"

A paragraph that is only a placeholder is put in as it is. Prose, and list
items ("- "), with a placeholder are wrapped again at WIDTH; in any other
paragraph (a table of "Label: value" lines, code), a line that grows past
WIDTH goes on under its first value after its label (the text up to ": " or
". "). A line of "-" or "=" under a title is as long as the title. The notice
carries the text of each licence the model's runtimes are under, and of no
other: a template that does not stops the build.
"""
import os
import re
import textwrap

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "templates")
WIDTH = 78
PLACEHOLDER = re.compile(r"\$\{([^}]+)\}")


def fail(message):
    raise SystemExit(f"runtimes: {message}")


def read_text(path):
    if not os.path.exists(path):
        fail(f"{path} is missing; the notice carries its text")
    with open(path, encoding="utf-8") as f:
        return f.read()


def licence_ids(expression):
    return [word for word in re.split(r"[\s()]+", expression)
            if word and word not in ("AND", "OR", "WITH")]


# --- Licence texts, from the files that hold them ----------------------------

def copyright_file(runtime):
    return f"/usr/share/doc/{runtime['package']['name']}/copyright"


def dep5_text(path, licence):
    """The text of LICENCE in the DEP-5 copyright file PATH, from a Files
    paragraph or a paragraph of its own, and the copyright lines of every Files
    paragraph under it (none where the Copyright field only repeats the
    licence's name, as public-domain files have it)."""
    from debian import deb822

    copyright_lines = ""
    text = ""
    standalone = ""
    with open(path, encoding="utf-8") as f:
        for paragraph in deb822.Deb822.iter_paragraphs(f):
            first, _, rest = paragraph.get("License", "").partition("\n")
            if first.strip() != licence:
                continue
            if "Files" in paragraph and "Copyright" in paragraph:
                holders = re.sub(r"\n[ \t]+", "\nCopyright ", paragraph["Copyright"].strip())
                if holders != licence:
                    copyright_lines += f"Copyright {holders}\n"
                if rest:
                    text = rest
            elif "Files" not in paragraph:
                standalone = rest
    text = text or standalone
    if not text:
        fail(f"{path} has no text under License: {licence}")
    text = re.sub(r"\n[ \t]", "\n", "\n" + text.lstrip("\n"))
    text = re.sub(r"\n\.(\n|$)", r"\n\1", text)
    return (f"{copyright_lines}\n" if copyright_lines else "") + text.strip() + "\n"


def gcc_exception(path, version):
    """The GCC Runtime Library Exception that Debian carries inside GCC's
    copyright file PATH."""
    text = read_text(path)
    begin = text.find("GCC RUNTIME LIBRARY EXCEPTION\n")
    end_mark = "requirements of the license of GCC.\n"
    end = text.find(end_mark)
    if begin < 0 or end < begin:
        fail(f"no GCC Runtime Library Exception in {path}")
    exception = text[begin:end + len(end_mark)]
    if not exception.startswith(f"GCC RUNTIME LIBRARY EXCEPTION\n\nVersion {version},"):
        fail(f"the GCC Runtime Library Exception in {path} is not version {version}")
    return exception


def common_licence(licence):
    """Where Debian keeps the text of LICENCE, if it does: GPL-3.0-or-later
    is /usr/share/common-licenses/GPL-3."""
    name = re.sub(r"\.0$", "", re.sub(r"-(only|or-later)$", "", licence))
    path = f"/usr/share/common-licenses/{name}"
    return path if os.path.exists(path) else None


def licence_text(licence, runtime):
    exception = re.fullmatch(r"GCC-exception-([0-9.]+)", licence)
    if exception:
        return gcc_exception(copyright_file(runtime), exception.group(1))
    common = common_licence(licence)
    if common:
        return read_text(common)
    return dep5_text(copyright_file(runtime), licence.removeprefix("LicenseRef-"))


# --- The template's values -----------------------------------------------------

class Values:
    """What the placeholders of a template name, from MODEL; a scope adds the
    loop's runtime and number. It notes each licence whose text it gives."""

    def __init__(self, model):
        self.model = model
        self.runtimes = {r["id"]: r for r in model["runtimes"]}
        self.scope = {"version": model["version"], "licence": model["licence"],
                      "programs": ", ".join(model["programs"]), **self.runtimes}
        self.licences = set()

    def get(self, path, scope, optional=False):
        """The value PATH names in SCOPE; with OPTIONAL, None where the last
        field PATH names is not there."""
        space, _, rest = path.partition(".")
        under = [r for r in self.model["runtimes"] if rest in licence_ids(r["licence"])]
        if space == "licence_text" and under:
            self.licences.add(rest)
            return licence_text(rest, under[0])
        if space == "under" and under:
            return ", ".join(r["id"] for r in under)
        if space == "copyright" and rest in self.runtimes:
            return read_text(copyright_file(self.runtimes[rest]))
        value, keys = scope.get(space), rest.split(".") if rest else []
        for i, key in enumerate(keys):
            if isinstance(value, str) and key in ("name", "folder"):
                value = os.path.basename(value) if key == "name" else os.path.dirname(value)
            elif isinstance(value, dict) and key in value:
                value = value[key]
            elif optional and isinstance(value, dict) and i == len(keys) - 1:
                return None
            else:
                value = None
                break
        if value is None or space in ("licence_text", "under", "copyright"):
            fail(f"the notice's template names ${{{path}}}, which the model does not give")
        return value

    def put(self, line, scope):
        """LINE with the values in, and the column where its first value after
        its label (the text up to ": " or ". ") starts."""
        label = re.search(r"[:.] ", line)
        text, column, end = "", None, 0
        for match in PLACEHOLDER.finditer(line):
            text += line[end:match.start()]
            if column is None and (label is None or match.start() >= label.end()):
                column = len(text)
            text += str(self.get(match.group(1), scope))
            end = match.end()
        return text + line[end:], column or 0


# --- Rendering -------------------------------------------------------------------

def block(lines, start):
    """The lines from START up to the matching "% end": (the lines before a
    "% else" at this depth, those after it, where the next line is)."""
    depth, middle = 0, None
    for i in range(start, len(lines)):
        if re.match(r"% (for|if) ", lines[i]):
            depth += 1
        elif lines[i] == "% else" and depth == 0:
            middle = i
        elif lines[i] == "% end":
            if depth == 0:
                split = middle if middle is not None else i
                return lines[start:split], lines[split + 1:i] if middle is not None else [], i + 1
            depth -= 1
    fail(f"the notice's template has no \"% end\" for: {lines[start - 1]}")


def expand(lines, values, scope):
    """The template's LINES with its directives carried out: [(line, scope)]."""
    out, i = [], 0
    while i < len(lines):
        directive = re.fullmatch(r"% (for runtime|if ([^ ]+)( != ([^ ]+))?)", lines[i])
        if not directive:
            out.append((lines[i], scope))
            i += 1
            continue
        body, otherwise, i = block(lines, i + 1)
        if directive.group(1) == "for runtime":
            for number, runtime in enumerate(values.model["runtimes"], start=1):
                out += expand(body, values, {**scope, "runtime": runtime, "number": number})
            continue
        value = values.get(directive.group(2), scope, optional=True)
        if directive.group(4):
            value = value != values.get(directive.group(4), scope, optional=True)
        out += expand(body if value else otherwise, values, scope)
    return out


def is_prose(lines):
    """Prose or a list item ("- "), with its later lines indented like its
    text: neither code (indented further) nor a table of "Label: value" lines."""
    indent = len(lines[0]) - len(lines[0].lstrip(" "))
    text = indent + (2 if lines[0][indent:].startswith("- ") else 0)
    return (indent <= 2 and all(len(l) - len(l.lstrip(" ")) == text for l in lines[1:])
            and not all(re.match(r" *[A-Z][a-z ]*: ", l) for l in lines))


def refill(paragraph):
    indent = len(paragraph) - len(paragraph.lstrip(" "))
    later = " " * (indent + 2) if paragraph[indent:].startswith("- ") else " " * indent
    return textwrap.fill(" ".join(paragraph.split()), WIDTH, initial_indent=" " * indent,
                         subsequent_indent=later, break_long_words=False, break_on_hyphens=False)


def hang(text, column):
    """TEXT, if longer than WIDTH, wrapped from COLUMN on, its further lines
    starting there."""
    if len(text) <= WIDTH:
        return text
    lines = textwrap.wrap(text[column:], WIDTH - column, break_long_words=False,
                          break_on_hyphens=False)
    return text[:column] + ("\n" + " " * column).join(lines)


def paragraph(lines, values):
    """One paragraph of [(line, scope)], laid out."""
    texts = [line for line, _ in lines]
    if len(lines) == 1 and PLACEHOLDER.fullmatch(texts[0]):
        return str(values.get(PLACEHOLDER.fullmatch(texts[0]).group(1), lines[0][1])).rstrip()
    if len(lines) == 2 and re.fullmatch(r"-+|=+", texts[1]):
        title = values.put(*lines[0])[0]
        return f"{title}\n{texts[1][0] * len(title)}"
    if not any(PLACEHOLDER.search(text) for text in texts):
        return "\n".join(texts)
    if is_prose(texts):
        return refill("\n".join(values.put(*line)[0] for line in lines))
    return "\n".join(hang(*values.put(*line)) for line in lines)


def notice_text(model):
    """The NOTICE of the programs MODEL describes."""
    template = read_text(os.path.join(TEMPLATES, f"NOTICE-{model['system']}.txt"))
    values = Values(model)
    paragraphs, current = [], []
    for line, scope in expand(template.rstrip("\n").split("\n"), values, values.scope) + [("", None)]:
        if line.strip():
            current.append((line, scope))
        elif current:
            paragraphs.append(paragraph(current, values))
            current = []
    wanted = {l for r in model["runtimes"] for l in licence_ids(r["licence"])}
    if values.licences != wanted:
        fail(f"templates/NOTICE-{model['system']}.txt carries the texts of "
             f"{', '.join(sorted(values.licences)) or 'no licence'}; the runtimes are under "
             f"{', '.join(sorted(wanted))}")
    return "\n\n".join(paragraphs) + "\n"


def no_database_text(ids):
    """The notice of programs built without Debian's package database: the
    runtimes IDS are in them, but nothing can say which versions."""
    words = ids[0] if len(ids) == 1 else f"{', '.join(ids[:-1])} and {ids[-1]}"
    text = read_text(os.path.join(TEMPLATES, "no-database.txt")).replace("${runtimes}", words)
    return refill(text.strip()) + "\n"
