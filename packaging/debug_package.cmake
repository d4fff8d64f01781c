# Run by CPack after it has built the packages: puts right what CPack 3.25
# gets wrong in the debugging-symbols package (vexo-dbgsym, a .ddeb). Its
# md5sums name the files by their path in CPack's staging tree rather than in
# the package, the symbol files are marked executable, and it has no
# documentation directory; like the debug packages Debian builds, it gets one
# that links to vexo's, whose copyright and changelog cover it.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "-dbgsym_.*\\.ddeb$")
    continue()
  endif()
  set(root "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-fix")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND ${DPKG_DEB} --raw-extract "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE symbols RELATIVE "${root}" "${root}/usr/*")
  file(WRITE "${root}/DEBIAN/md5sums" "")
  foreach(file IN LISTS symbols)
    file(CHMOD "${root}/${file}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 "${root}/${file}" sum)
    file(APPEND "${root}/DEBIAN/md5sums" "${sum}  ${file}\n")
  endforeach()
  file(MAKE_DIRECTORY "${root}/usr/share/doc")
  file(CREATE_LINK vexo "${root}/usr/share/doc/vexo-dbgsym" SYMBOLIC)
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zgzip --build "${root}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
