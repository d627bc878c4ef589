# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The notice: a view of the model (runtimes.json), written from
templates/NOTICE.txt, one template for a static Linux archive and a Windows
zip. The template is the NOTICE as it reads, with the model's values put in:

  ${package}, ${version}, ${programs}, ${licence}
                        the programs' source package, release, names, licence
  ${ID.FIELD...}        a field of the runtime ID (${glibc.source.version});
                        of a file name, .name and .folder are its parts
  % for runtime         the lines up to "% end", for each runtime in the
                        model's order: ${runtime.FIELD...}, ${number}
  % for licence         the same for each licence the runtimes are under,
                        in the model's order: ${licence.id}, ${licence.text},
                        ${licence.runtimes} (the ids of those under it)
  % if PATH [==|!= PATH]
                        the lines up to "% else" or "% end" where the value
                        is there (or the two are equal, or differ), else
                        those after "% else"; a path that names nothing is
                        not there
  % words FIELD         a table, up to an empty line, of the FIELD of
                        runtimes or licences where the model gives none:
                        the notice's own words (${runtime.terms},
                        ${licence.title}). Each entry is a line "ID...:
                        text", its text going on in indented lines.

A list is put in as its items (a mapping as its keys), separated by ", ". A
paragraph that is only a placeholder is put in as it is. Prose, and list
items ("- "), with a placeholder are wrapped again at WIDTH; in any other
paragraph (a table of "Label: value" lines, code), a line that grows past
WIDTH goes on under its first value after its label (the text up to ": " or
". "). A line of "-" or "=" under a title is as long as the title. The
notice carries the text of each licence the model's runtimes are under, and
of no other, since the model lists them and the template puts in each.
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
    with open(path, encoding="utf-8") as f:
        return f.read()


# --- The template's values -----------------------------------------------------

class Values:
    """What the placeholders of a template name, from MODEL and the template's
    WORDS ({field: {id: text}}); a scope adds the loop's item and number."""

    def __init__(self, model, words):
        self.model, self.words = model, words
        self.scope = {**model, **{r["id"]: r for r in model["runtimes"]}}

    def get(self, path, scope, optional=False):
        """The value PATH names in SCOPE; with OPTIONAL, None where it names
        nothing."""
        keys = path.split(".")
        value = scope.get(keys[0])
        for key in keys[1:]:
            if isinstance(value, str) and key in ("name", "folder"):
                value = os.path.basename(value) if key == "name" else os.path.dirname(value)
            elif isinstance(value, dict) and key in value:
                value = value[key]
            elif isinstance(value, dict) and value.get("id") in self.words.get(key, {}):
                value = self.words[key][value["id"]]
            else:
                value = None
                break
        if value is None and not optional:
            fail(f"the notice's template names ${{{path}}}, which the model does not give")
        return ", ".join(value) if isinstance(value, (list, dict)) else value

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


def words(lines):
    """The template's LINES less its "% words FIELD" tables, and those:
    {field: {id: text}}."""
    kept, found, table, keys = [], {}, None, []
    for line in lines:
        start = re.fullmatch(r"% words ([^ ]+)", line)
        if start:
            table = found.setdefault(start.group(1), {})
        elif table is None:
            kept.append(line)
        elif not line:
            table = None
        elif line.startswith(" "):
            table.update({key: f"{table[key]} {line.strip()}" for key in keys})
        else:
            ids, _, text = line.partition(": ")
            keys = ids.split()
            table.update(dict.fromkeys(keys, text))
    return kept, found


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
        directive = re.fullmatch(r"% (for (runtime|licence)|if ([^ ]+)( (==|!=) ([^ ]+))?)", lines[i])
        if not directive:
            out.append((lines[i], scope))
            i += 1
            continue
        body, otherwise, i = block(lines, i + 1)
        if directive.group(2):
            for number, item in enumerate(values.model[directive.group(2) + "s"], start=1):
                out += expand(body, values, {**scope, directive.group(2): item, "number": number})
            continue
        value = values.get(directive.group(3), scope, optional=True)
        if directive.group(5):
            value = (value == values.get(directive.group(6), scope, optional=True)) \
                == (directive.group(5) == "==")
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
    lines, found = words(read_text(os.path.join(TEMPLATES, "NOTICE.txt")).rstrip("\n").split("\n"))
    values = Values(model, found)
    paragraphs, current = [], []
    for line, scope in expand(lines, values, values.scope) + [("", None)]:
        if line.strip():
            current.append((line, scope))
        elif current:
            paragraphs.append(paragraph(current, values))
            current = []
    return "\n\n".join(paragraphs) + "\n"


def no_database_text(ids):
    """The notice of programs built without Debian's package database: the
    runtimes IDS are in them, but nothing can say which versions."""
    words = ids[0] if len(ids) == 1 else f"{', '.join(ids[:-1])} and {ids[-1]}"
    text = read_text(os.path.join(TEMPLATES, "no-database.txt")).replace("${runtimes}", words)
    return refill(text.strip()) + "\n"
