# SPDX-License-Identifier: MIT
# Run by cpack after each generator (CPACK_POST_BUILD_SCRIPTS): makes the
# package CPack just wrote anew from CPack's staging tree, so that it depends
# on nothing but the sources and SOURCE_DATE_EPOCH: not the path, file system,
# umask, owner, time zone, locale or time of the build.
#   - the programs are stripped of symbols, debug sections and .comment;
#   - directories and programs are 0755, other files 0644;
#   - every time is SOURCE_DATE_EPOCH, or without it the date of the latest
#     changelog entry;
#   - members are sorted by name and owned by 0:0, with no owner names;
#   - gzip writes no name or time.
# TGZ: tar | gzip -9n. ZIP: zip -X in UTC.

# The source package is left as CPack made it.
if(NOT CPACK_INSTALL_CMAKE_PROJECTS)
  return()
endif()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(package "${CPACK_PACKAGE_FILES}")
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}/reproducible")
file(REMOVE_RECURSE "${work}")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(epoch "${CPACK_CONSOLE_PAIR_RELEASE_EPOCH}")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${epoch}")
endif()
# For the tools run below: strip writes SOURCE_DATE_EPOCH as a PE file's time
# stamp; zip writes local time.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)

# The tree to pack: a folder named after the package.
set(root "${work}/${CPACK_PACKAGE_FILE_NAME}")
file(COPY "${stage}/" DESTINATION "${root}")
file(GLOB programs "${root}/bin/*" "${root}/*.exe")

foreach(program IN LISTS programs)
  run("${CPACK_CONSOLE_PAIR_STRIP}" --strip-all --remove-section=.comment --remove-section=.note "${program}")
endforeach()

# Modes and times, whatever the umask and clock.
set(mode_755 OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(mode_644 OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
file(CHMOD "${root}" PERMISSIONS ${mode_755})
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${root}/${entry}" OR "${root}/${entry}" IN_LIST programs)
    file(CHMOD "${root}/${entry}" PERMISSIONS ${mode_755})
  else()
    file(CHMOD "${root}/${entry}" PERMISSIONS ${mode_644})
  endif()
endforeach()
run(touch -h -d "@${epoch}" "${root}" ${entries} WORKING_DIRECTORY "${root}")

if(CPACK_GENERATOR STREQUAL "TGZ")
  execute_process(
    COMMAND tar --create --format=gnu --sort=name --mtime=@${epoch} --owner=0 --group=0 --numeric-owner
                --directory "${work}" "${CPACK_PACKAGE_FILE_NAME}"
    COMMAND gzip -9n
    OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)

elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # Files only, in sorted order; -X leaves out the owner and the extra times.
  set(files "")
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY "${root}/${entry}")
      string(APPEND files "${CPACK_PACKAGE_FILE_NAME}/${entry}\n")
    endif()
  endforeach()
  file(WRITE "${work}/files" "${files}")
  file(REMOVE "${package}")
  run(zip -X -9 -q "${package}" -@ INPUT_FILE "${work}/files" WORKING_DIRECTORY "${work}")

else()
  message(FATAL_ERROR "make-package.cmake knows no generator ${CPACK_GENERATOR}")
endif()
