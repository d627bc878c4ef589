# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The notice: a view of the model, written from the templates in templates/.

The notice lists the runtimes of the model, numbered in its order; then the
notes, the Source code paragraphs and the appendices the runtime table names
for them (model.py), each template once; then each licence of their SPDX
expressions once, with its text: from /usr/share/common-licenses where
Debian keeps it there, else from the copyright file of the runtime's Debian
package (a DEP-5 "License:" paragraph; LicenseRef-NAME is the paragraph
NAME).
"""
import os
import re
import string
import textwrap

from model import fail, runtime_table, runtimes_of

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "templates")
WIDTH = 78
# Where the values of a runtime's entry start: after "   Licence:          ".
VALUE_COLUMN = 21

# The title of each licence's section.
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


def read_text(path):
    if not os.path.exists(path):
        fail(f"{path} is missing; the notice carries its text")
    with open(path, encoding="utf-8") as f:
        return f.read()


def refill(paragraph):
    """PARAGRAPH wrapped again at WIDTH: prose, or a list item ("- ") or its
    continuation (indented by two spaces); code (indented further) as it is."""
    indent = len(paragraph) - len(paragraph.lstrip(" "))
    if indent > 2:
        return paragraph
    first = " " * indent
    later = "  " if paragraph.startswith("- ") else first
    return textwrap.fill(" ".join(paragraph.split()), WIDTH, initial_indent=first,
                         subsequent_indent=later, break_long_words=False,
                         break_on_hyphens=False)


def template(name, values, wrap=True):
    """The template NAME with VALUES in its placeholders. With WRAP, each
    paragraph that has a placeholder is wrapped again, but for one that is
    only a placeholder, which is put in as it is."""
    paragraphs = read_text(os.path.join(TEMPLATES, f"{name}.txt")).rstrip().split("\n\n")
    try:
        text = "\n\n".join(
            refill(string.Template(p).substitute(values))
            if wrap and "$" in p and not re.fullmatch(r"\$\w+", p)
            else string.Template(p).substitute(values) for p in paragraphs)
    except KeyError as error:
        fail(f"templates/{name}.txt uses ${error.args[0]}, which the notice does not give it")
    return text.rstrip() + "\n"


def section(title, body):
    body = body.lstrip("\n").rstrip()
    return f"{title}\n{'-' * len(title)}\n\n{body}"


def template_section(name, values):
    """A template whose first line is its section's title."""
    title, _, body = template(name, values).partition("\n")
    return section(title, body)


def and_list(words):
    return words[0] if len(words) == 1 else f"{', '.join(words[:-1])} and {words[-1]}"


def fill(text, indent):
    """TEXT wrapped at WIDTH, its lines after the first indented by INDENT
    spaces; the first starts at column INDENT."""
    return textwrap.fill(text, WIDTH, initial_indent=" " * indent,
                         subsequent_indent=" " * indent)[indent:]


def licence_ids(expression):
    return [word for word in re.split(r"[\s()]+", expression)
            if word and word not in ("AND", "OR", "WITH")]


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
            value = paragraph.get("License", "")
            first, _, rest = value.partition("\n")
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


def runtime_values(runtime, version):
    """What a template may say of RUNTIME."""
    source, package = runtime["source"], runtime["package"]
    values = {"version": version, "upstream_version": runtime["upstream_version"],
              "source_name": source["name"], "source_version": source["version"],
              "source": f"{source['name']} {source['version']}", "package": package["name"]}
    if "source_file" in runtime:
        folder, dsc = os.path.split(runtime["source_file"])
        values["source_text"] = template("source-file", {**values, "folder": folder, "dsc": dsc}).rstrip()
    else:
        values["source_text"] = template("source-apt", values).rstrip()
    return values


def entry(number, runtime):
    package, source = runtime["package"], runtime["source"]
    package_text = f"{package['name']} {package['version']}"
    if package["source"]["name"] != source["name"]:
        package_text += ("\n" + " " * VALUE_COLUMN + f"(built by the source package {package['source']['name']} "
                         f"{package['source']['version']})")
    prefix = f"{number}. "
    return template("runtime", wrap=False, values={
        "number": number,
        "title": fill(runtime["title"], len(prefix)),
        "licence": fill(f"{runtime['licence']}: {runtime['terms']}", VALUE_COLUMN),
        "upstream_version": runtime["upstream_version"],
        "source": f"{source['name']} {source['version']}",
        "package": package_text,
    })


def grouped(model, table, kind):
    """{template name: [runtimes]} of the templates of KIND the runtimes name,
    in the model's order."""
    groups = {}
    for runtime in model["runtimes"]:
        name = getattr(table[runtime["id"]], kind)
        if name:
            groups.setdefault(name, []).append(runtime)
    return groups


def group_values(runtimes, version):
    values = runtime_values(runtimes[0], version)
    values["runtimes"] = and_list([r["id"] for r in runtimes])
    values["source"] = and_list(list(dict.fromkeys(
        f"{r['source']['name']} {r['source']['version']}" for r in runtimes)))
    return values


def notice_text(model):
    system, version = model["system"], model["version"]
    table = runtime_table(system)
    base = {"version": version, "programs": ", ".join(model["programs"]),
            "licence_file": "LICENSE.txt" if system == "Windows" else "LICENSE"}
    blocks = [template("header", base, wrap=False)]
    blocks += [entry(number, runtime) for number, runtime in enumerate(model["runtimes"], start=1)]
    blocks += [template(name, group_values(runtimes, version))
               for name, runtimes in grouped(model, table, "note").items()]
    blocks.append(template_section("versions", base))
    blocks.append(template_section("source", base) + "\n\n" + "\n\n".join(
        template(name, group_values(runtimes, version)).strip()
        for name, runtimes in grouped(model, table, "source_terms").items()))

    # Each licence once, under the names of the runtimes under it; a
    # runtime's appendix after its licences.
    under = {}
    for runtime in model["runtimes"]:
        for licence in licence_ids(runtime["licence"]):
            under.setdefault(licence, []).append(runtime)
    written = set()
    for runtime in model["runtimes"]:
        for licence in licence_ids(runtime["licence"]):
            if licence in written:
                continue
            written.add(licence)
            if licence not in LICENCE_TITLES:
                fail(f"{runtime['id']} is under {licence}, which the notice has no title for "
                     "(LICENCE_TITLES in packaging/runtimes/notice.py)")
            names = ", ".join(r["id"] for r in under[licence])
            blocks.append(section(f"{LICENCE_TITLES[licence]} ({names})", licence_text(licence, runtime)))
        appendix = table[runtime["id"]].appendix
        if appendix and appendix not in written:
            written.add(appendix)
            blocks.append(template_section(appendix, {**runtime_values(runtime, version),
                                                      "copyright": read_text(copyright_file(runtime))}))
    return "\n\n".join(block.rstrip() for block in blocks) + "\n"


def no_database_text(system):
    return template("no-database", {"runtimes": and_list([r.id for r in runtimes_of(system)])})
