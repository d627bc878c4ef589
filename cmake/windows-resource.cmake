# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Each Windows program carries a version resource: the version from
# project(), the program's summary from its man page, the copyright line
# from LICENSE.
enable_language(RC)
file(STRINGS LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
foreach(program IN LISTS programs)
  set(summary "${summary_${program}}")
  configure_file(packaging/version.rc.in ${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${PROJECT_BINARY_DIR}/${program}.rc)
endforeach()
