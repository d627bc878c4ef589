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
# TGZ: tar | gzip -9n. ZIP: zip -X in UTC. DEB: the Debian layout (man pages
# gzipped, copyright and changelog.gz in the doc folder), a control file with
# Depends from dpkg-shlibdeps, then dpkg-deb --root-owner-group.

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
# stamp, dpkg-deb as the times in the .deb's ar container; zip writes local
# time.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)

# The tree to pack: for the archives a folder named after the package, for the
# .deb the file system from / on, where debhelper puts it.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(root "${work}/debian/${CPACK_PACKAGE_NAME}")
  file(MAKE_DIRECTORY "${root}")
  file(COPY "${stage}/usr" DESTINATION "${root}")
  file(GLOB programs "${root}/usr/bin/*")
else()
  set(root "${work}/${CPACK_PACKAGE_FILE_NAME}")
  file(COPY "${stage}/" DESTINATION "${root}")
  file(GLOB programs "${root}/bin/*" "${root}/*.exe")
endif()

foreach(program IN LISTS programs)
  run("${CPACK_CONSOLE_PAIR_STRIP}" --strip-all --remove-section=.comment --remove-section=.note "${program}")
endforeach()

if(CPACK_GENERATOR STREQUAL "DEB")
  set(doc "${root}/usr/share/doc/${CPACK_PACKAGE_NAME}")
  # copyright holds the licence text.
  file(REMOVE "${doc}/LICENSE")
  file(COPY_FILE "${CPACK_CONSOLE_PAIR_DEBIAN_COPYRIGHT}" "${doc}/copyright")
  file(COPY_FILE "${CPACK_CONSOLE_PAIR_CHANGELOG}" "${doc}/changelog")
  file(GLOB_RECURSE man_pages "${root}/usr/share/man/*")
  run(gzip -9n "${doc}/changelog" ${man_pages})
endif()

# Modes and times, whatever the umask and clock.
set(mode_755 OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(mode_644 OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
file(CHMOD "${root}" PERMISSIONS ${mode_755})
set(installed_kib 0)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${root}/${entry}" OR "${root}/${entry}" IN_LIST programs)
    file(CHMOD "${root}/${entry}" PERMISSIONS ${mode_755})
  else()
    file(CHMOD "${root}/${entry}" PERMISSIONS ${mode_644})
  endif()
  # Installed-Size the way dpkg-gencontrol counts it: KiB per file, rounded
  # up, and one for each directory.
  if(IS_DIRECTORY "${root}/${entry}")
    math(EXPR installed_kib "${installed_kib} + 1")
  else()
    file(SIZE "${root}/${entry}" size)
    math(EXPR installed_kib "${installed_kib} + (${size} + 1023) / 1024")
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

elseif(CPACK_GENERATOR STREQUAL "DEB")
  # The shared libraries the programs need, and the packages they come from.
  # dpkg-shlibdeps reads the source package's debian/control, and finds the
  # package's tree by its DEBIAN folder.
  set(control_dir "${root}/DEBIAN")
  file(MAKE_DIRECTORY "${control_dir}")
  set(depends "")
  if(NOT CPACK_CONSOLE_PAIR_STATIC)
    file(WRITE "${work}/debian/control"
         "Source: ${CPACK_PACKAGE_NAME}\n\nPackage: ${CPACK_PACKAGE_NAME}\nArchitecture: any\n")
    list(TRANSFORM programs REPLACE "^${work}/" "" OUTPUT_VARIABLE programs_in_tree)
    execute_process(COMMAND dpkg-shlibdeps -O ${programs_in_tree}
                    WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE shlibs
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^shlibs:Depends=" "" depends "${shlibs}")
  endif()

  file(READ "${CPACK_PACKAGE_DESCRIPTION_FILE}" description)
  string(STRIP "${description}" description)
  string(REGEX REPLACE "\n\n" "\n.\n" description "${description}")
  string(REGEX REPLACE "\n" "\n " description "${description}")

  set(control "Package: ${CPACK_PACKAGE_NAME}\n")
  string(APPEND control "Version: ${CPACK_PACKAGE_VERSION}\n")
  string(APPEND control "Architecture: ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}\n")
  string(APPEND control "Maintainer: ${CPACK_PACKAGE_CONTACT}\n")
  string(APPEND control "Installed-Size: ${installed_kib}\n")
  if(depends)
    string(APPEND control "Depends: ${depends}\n")
  endif()
  string(APPEND control "Section: ${CPACK_DEBIAN_PACKAGE_SECTION}\n")
  string(APPEND control "Priority: optional\n")
  string(APPEND control "Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n ${description}\n")

  set(md5sums "")
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY "${root}/${entry}")
      file(MD5 "${root}/${entry}" md5)
      string(APPEND md5sums "${md5}  ${entry}\n")
    endif()
  endforeach()

  file(WRITE "${control_dir}/control" "${control}")
  file(WRITE "${control_dir}/md5sums" "${md5sums}")
  file(CHMOD "${control_dir}" PERMISSIONS ${mode_755})
  file(CHMOD "${control_dir}/control" "${control_dir}/md5sums" PERMISSIONS ${mode_644})
  run(touch -h -d "@${epoch}" "${control_dir}" "${control_dir}/control" "${control_dir}/md5sums")
  # One compressor thread: xz's output depends on how it splits the work.
  run(dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "${root}" "${package}" OUTPUT_QUIET)

else()
  message(FATAL_ERROR "make-package.cmake knows no generator ${CPACK_GENERATOR}")
endif()
