# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The SBOM (CycloneDX 1.6 JSON): a view of the model of a release archive
(runtimes.json), or of a .deb's (the runtimes it depends on, model.py's
deb_model). One builder makes both; the serial number is derived from the
rest of the document, and the document is dated SOURCE_DATE_EPOCH, so the
same artefact always gives the same bytes.
"""
import datetime
import hashlib
import io
import json
import os
import subprocess
import tarfile
import urllib.parse
import uuid
import zipfile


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


def sbom_document(artefact, model, files, depends):
    """The SBOM of the file ARTEFACT, which holds what MODEL describes. FILES:
    [(bom-ref, name, path in the artefact, bytes, type)]; DEPENDS: {bom-ref of
    a file: [runtime ids]}."""
    version, runtimes = model["version"], model["runtimes"]
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    with open(artefact, "rb") as f:
        artefact_hash = sha256(f.read())
    components = []
    for ref, name, path, data, kind in files:
        components.append({
            "type": kind, "bom-ref": ref, "name": name, "version": version,
            "hashes": [{"alg": "SHA-256", "content": sha256(data)}],
            "licenses": [{"expression": model["licence"]}] if kind == "application" else [],
            "evidence": {"occurrences": [{"location": path}]},
        })
        if not components[-1]["licenses"]:
            del components[-1]["licenses"]
    components += [runtime_component(r) for r in runtimes]
    component = {
        "type": "file", "bom-ref": "artefact", "name": os.path.basename(artefact),
        "version": version, "hashes": [{"alg": "SHA-256", "content": artefact_hash}],
    }
    if model.get("depends"):
        component["properties"] = [prop("depends", d) for d in model["depends"]]
    document = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "serialNumber": "",
        "version": 1,
        "metadata": {
            "timestamp": datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
                                          .strftime("%Y-%m-%dT%H:%M:%SZ"),
            "component": component,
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


def archive_members(path):
    """{member name: bytes} of the regular files in a .tar.gz or .zip."""
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            return {i.filename: z.read(i) for i in z.infolist() if not i.is_dir()}
    with tarfile.open(path) as t:
        return {m.name: t.extractfile(m).read() for m in t.getmembers() if m.isfile()}


def archive_sbom(model, archive):
    """The SBOM of a release archive that holds the programs MODEL describes."""
    members = archive_members(archive)
    files, depends = [], {}
    for program, ids in model["programs"].items():
        matches = [m for m in members if os.path.basename(m) == program]
        if len(matches) != 1:
            raise SystemExit(f"runtimes: {archive} holds {len(matches)} files named {program}")
        ref = f"program:{program}"
        files.append((ref, program, matches[0], members[matches[0]], "application"))
        depends[ref] = ids
    return sbom_document(archive, model, files, depends)


def deb_sbom(model, deb):
    """The SBOM of a .deb: its programs and debug files, and the runtimes it
    depends on, as MODEL gives them."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True,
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
    programs = {f[0]: [r["id"] for r in model["runtimes"]] for f in files if f[4] == "application"}
    return sbom_document(deb, model, files, programs)
