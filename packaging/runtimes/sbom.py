# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""The SBOM (CycloneDX 1.6 JSON): a view of the model of a release archive
(runtimes.json), or of a .deb's (the runtimes it depends on, model.py's
deb_model), and of the artefact's own files. One builder makes both; the
serial number is derived from the rest of the document, and the document is
dated SOURCE_DATE_EPOCH, so the same artefact always gives the same bytes.
"""
import hashlib
import json
import os
import pathlib
import tarfile
import time
import urllib.parse
import uuid
import zipfile


def file_component(kind, ref, path, version, data, **more):
    """The component of the file PATH, whose bytes are DATA."""
    return {"type": kind, "bom-ref": ref, "name": os.path.basename(path), "version": version,
            "hashes": [{"alg": "SHA-256", "content": hashlib.sha256(data).hexdigest()}], **more}


def runtime_component(runtime, prop):
    package, source = runtime["package"], runtime["source"]
    built_by = package["source"]
    properties = {"linking": runtime["linking"], "upstream-version": runtime["upstream_version"],
                  "debian-package": (f"{package['name']}:{package['architecture']} "
                                     f"{package['version']}"),
                  # The source package that built the package, where it is another.
                  "debian-package-built-by": (f"{built_by['name']} {built_by['version']}"
                                              if runtime["built_by_another_source"] else None),
                  "depends": runtime.get("depends")}
    return {
        "type": "library",
        "bom-ref": f"runtime:{runtime['id']}",
        "name": runtime["id"],
        "version": source["version"],
        "description": " ".join(runtime["title"].split()),
        "scope": "required",
        "licenses": [{"expression": runtime["licence"]}],
        "purl": f"pkg:deb/debian/{source['name']}@{urllib.parse.quote(source['version'], safe='')}"
                "?arch=source",
        # Where the release holds the source: beside the artefact.
        **({"externalReferences": [{"type": "source-distribution",
                                    "url": runtime["source_file"]}]}
           if "source_file" in runtime else {}),
        "properties": [prop(name, value) for name, value in properties.items()
                       if value is not None],
    }


def members(path):
    """{member name: bytes} of the regular files in a .tar.gz, a .zip or a
    .deb (the files of its data archive, without "./")."""
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            return {i.filename: z.read(i) for i in z.infolist() if not i.is_dir()}
    if path.endswith(".deb"):
        from debian.debfile import DebFile  # python3-debian, which deb-model needs too
        tar = DebFile(path).data.tgz()
    else:
        tar = tarfile.open(path)
    with tar:
        return {m.name.removeprefix("./"): tar.extractfile(m).read()
                for m in tar.getmembers() if m.isfile()}


def sbom(model, artefact):
    """The SBOM of the file ARTEFACT (an archive or a .deb) that holds what
    MODEL describes: its programs, its debug files, and the runtimes the
    programs contain or depend on."""
    version, runtimes = model["version"], model["runtimes"]
    files = members(artefact)
    components = []

    def prop(name, value):
        return {"name": f"{model['package']}:{name}", "value": value}

    def add(ref, path, kind, **more):
        components.append(file_component(kind, ref, path, version, files[path], **more,
                                         evidence={"occurrences": [{"location": path}]}))

    for program in model["programs"]:
        matches = [m for m in files if os.path.basename(m) == program]
        if len(matches) != 1:
            raise SystemExit(f"runtimes: {artefact} holds {len(matches)} files named {program}")
        add(f"program:{program}", matches[0], "application",
            licenses=[{"expression": model["licence"]}])
    for path in files:
        if path.startswith("usr/lib/debug/"):
            add(f"file:{path}", path, "file")
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    depends = [prop("depends", d) for d in model.get("depends", [])]
    component = file_component("file", "artefact", artefact, version,
                               pathlib.Path(artefact).read_bytes(),
                               **({"properties": depends} if depends else {}))
    document = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "serialNumber": "",
        "version": 1,
        "metadata": {
            "timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch)),
            "component": component,
        },
        "components": components + [runtime_component(r, prop) for r in runtimes],
        "dependencies": [{"ref": "artefact", "dependsOn": [c["bom-ref"] for c in components]}]
                        + [{"ref": f"program:{program}",
                            "dependsOn": [f"runtime:{i}" for i in ids]}
                           for program, ids in model["programs"].items()]
                        + [{"ref": f"runtime:{r['id']}", "dependsOn": []} for r in runtimes],
    }
    # The serial number is derived from everything else in the document.
    digest = hashlib.sha256(json.dumps(document, sort_keys=True).encode()).hexdigest()
    document["serialNumber"] = f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, 'sha256:' + digest)}"
    return document
