# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# debian/changelog is the record of versions: its top entry must name the
# version in project(), and its date is the release date. That date gives
# the man pages theirs, and every artefact its time when SOURCE_DATE_EPOCH
# is not set:
#   CONSOLE_PAIR_RELEASE_DATE   YYYY-MM-DD, in UTC
#   CONSOLE_PAIR_RELEASE_EPOCH  seconds since 1970-01-01 00:00:00 UTC
set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
file(STRINGS "${changelog}" top LIMIT_COUNT 1)
file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT top MATCHES "^console-pair \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line names no version: ${top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "project(VERSION) is ${PROJECT_VERSION}, but the top entry of "
                      "debian/changelog is for ${CMAKE_MATCH_1}: a new version needs its "
                      "changelog entry (dch -v ${PROJECT_VERSION})")
endif()

# The trailer's date, RFC 5322: "Sat, 12 Dec 2026 00:00:00 +0000".
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES
   ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "debian/changelog: the top entry's trailer has no date: ${trailer}")
endif()
set(sign ${CMAKE_MATCH_7})
list(FIND months ${CMAKE_MATCH_2} month)
set(fields day year hour minute second zone_hours zone_minutes)
set(groups 1 3 4 5 6 8 9)
foreach(field group IN ZIP_LISTS fields groups)
  set(${field} ${CMAKE_MATCH_${group}})
endforeach()
# Leading zeros would read as octal in math().
foreach(field IN LISTS fields)
  string(REGEX REPLACE "^0+(.)" "\\1" ${field} "${${field}}")
endforeach()

# Days since 1970-01-01 (Howard Hinnant's days_from_civil, for years after 0),
# months counted from March so that leap days come last.
math(EXPR month "${month} + 1")
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR shifted_month "${month} + 9")
else()
  math(EXPR shifted_month "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
     "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR CONSOLE_PAIR_RELEASE_EPOCH
     "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
     - (${sign}1) * (${zone_hours} * 3600 + ${zone_minutes} * 60)")

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${CONSOLE_PAIR_RELEASE_EPOCH})
string(TIMESTAMP CONSOLE_PAIR_RELEASE_DATE "%Y-%m-%d" UTC)
if(saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
endif()
