# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
"""What the benchmark scripts know of the project, read in one place: the
top of the tree, and the programs with their lines, where the tests take
them from (tests/expected/<program>.txt)."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXPECTED = os.path.join(ROOT, "tests", "expected")
PROGRAMS = sorted(os.path.splitext(name)[0] for name in os.listdir(EXPECTED) if name.endswith(".txt"))
