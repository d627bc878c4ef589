# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""What the benchmark scripts know of the project, read in one place: the
top of the tree, the programs as set(programs ...) in CMakeLists.txt
declares them, and the folder of their lines (tests/expected/<program>.txt)."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXPECTED = os.path.join(ROOT, "tests", "expected")
with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as _f:
    _declared = re.search(r"^set\(programs ([^)]*)\)$", _f.read(), re.MULTILINE)
if not _declared:
    raise SystemExit("bench/facts.py: CMakeLists.txt has no set(programs ...) line")
PROGRAMS = _declared.group(1).split()
