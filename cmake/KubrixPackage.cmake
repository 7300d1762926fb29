# The Debian package of the desktop program: `cpack -G DEB` in the build folder (scripts/package)
# writes kubrix_<version>_<arch>.deb. Its documents are installed by `cmake --install` too.
if(NOT TARGET kubrix)
  return()
endif()
include(GNUInstallDirs)

set(KUBRIX_PACKAGE_MAINTAINER "kubrix maintainers <maintainers@kubrix.invalid>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")

# Debian wants the changelog and the manual page compressed at the highest level, without a time
# stamp; both are made when the project is configured, so that no build target is needed.
set(doc_dir ${PROJECT_BINARY_DIR}/packaging)
configure_file(packaging/changelog.in ${doc_dir}/changelog @ONLY)
configure_file(packaging/kubrix.6.in ${doc_dir}/kubrix.6 @ONLY)
configure_file(packaging/kubrix.ja.6.in ${doc_dir}/kubrix.ja.6 @ONLY)
foreach(file changelog kubrix.6 kubrix.ja.6)
  execute_process(COMMAND gzip -9 -n -c ${doc_dir}/${file} OUTPUT_FILE ${doc_dir}/${file}.gz
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${doc_dir}/${file}")
  endif()
endforeach()
install(FILES packaging/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${doc_dir}/kubrix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${doc_dir}/kubrix.ja.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man6 RENAME kubrix.6.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kubrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill for counting stacked cubes")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "A random pile of boxes in an 8 x 8 x 8 grid is drawn in 3D; the player\n"
       "turns and tilts the view, counts the boxes and clicks the button with\n"
       "the count. Problems come in timed sets, the seconds per box move the\n"
       "level up or down, and each player keeps a record of levels and best\n"
       "speed. The interface is in Japanese or English, as the desktop's\n"
       "language says.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KUBRIX_PACKAGE_MAINTAINER})
# A drill rather than a game by Debian's rules, which put the binaries of section games in
# /usr/games, outside the PATH of root and of `cmake --install`'s layout.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kubrix/kubrix)
# The libraries come from dpkg-shlibdeps; the dialogs need a Japanese gothic font besides, and
# Qt's own buttons and file dialog their translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
