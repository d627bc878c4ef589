# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# debian/changelog is the record of versions: its top entry names the
# package, whose name the release's files and folders take, and must name
# the version in project(); its date is the release date. That date gives
# the man pages theirs, and every artefact its time when SOURCE_DATE_EPOCH
# is not set:
#   CONSOLE_PAIR_PACKAGE        the package's name, the top entry's first word
#   CONSOLE_PAIR_RELEASE_DATE   YYYY-MM-DD, in UTC
#   CONSOLE_PAIR_RELEASE_EPOCH  seconds since 1970-01-01 00:00:00 UTC
set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
file(STRINGS "${changelog}" top LIMIT_COUNT 1)
file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT top MATCHES "^([a-z0-9][a-z0-9.+-]+) \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line names no package and version: ${top}")
endif()
set(CONSOLE_PAIR_PACKAGE ${CMAKE_MATCH_1})
if(NOT CMAKE_MATCH_2 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "project(VERSION) is ${PROJECT_VERSION}, but the top entry of "
                      "debian/changelog is for ${CMAKE_MATCH_2}: a new version needs its "
                      "changelog entry (dch -v ${PROJECT_VERSION})")
endif()

# The trailer's date, RFC 5322: "Sat, 12 Dec 2026 00:00:00 +0000". Each
# number is matched without its leading zeros, which math() would read as
# octal.
# Its parts: the day (week day, day, month, year), then the time and zone.
set(date_number "0*([0-9]+)")
set(date_name "[A-Z][a-z][a-z]")
set(date_day "${date_name}, ${date_number} (${date_name}) ([0-9]+)")
set(date_time "${date_number}:${date_number}:${date_number} ([-+])${date_number}")
if(NOT trailer MATCHES ">  ${date_day} ${date_time}$")
  message(FATAL_ERROR "debian/changelog: the top entry's trailer has no date: ${trailer}")
endif()
# Days since 1970-01-01 by Howard Hinnant's days_from_civil: the months
# counted from March, so that a leap day is its year's last, and January and
# February counted in the year before.
set(months Mar Apr May Jun Jul Aug Sep Oct Nov Dec Jan Feb)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR year "${CMAKE_MATCH_3} - ${month} / 10")
math(EXPR days "365 * ${year} + ${year} / 4 - ${year} / 100 + ${year} / 400
                + (153 * ${month} + 2) / 5 + ${CMAKE_MATCH_1} - 1 - 719468")
# The zone, +HHMM, is 100 * HH + MM.
math(EXPR CONSOLE_PAIR_RELEASE_EPOCH
     "${days} * 86400 + ${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}
     - (${CMAKE_MATCH_7}1) * (${CMAKE_MATCH_8} / 100 * 3600 + ${CMAKE_MATCH_8} % 100 * 60)")

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${CONSOLE_PAIR_RELEASE_EPOCH})
string(TIMESTAMP CONSOLE_PAIR_RELEASE_DATE "%Y-%m-%d" UTC)
if(saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
endif()
