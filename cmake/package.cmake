# The Debian package: `cpack -G DEB` in a release build writes
# mosaro_<version>-<revision>_<arch>.deb, with the program in /usr/games whatever the build's BINDIR
# (src/app/CMakeLists.txt).

# The changelog's latest entry names the package's version, as in any Debian package; it must be
# this release's, so that a new version cannot ship under an old entry.
set(MOSARO_CHANGELOG ${PROJECT_SOURCE_DIR}/data/doc/changelog.Debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MOSARO_CHANGELOG})
file(STRINGS ${MOSARO_CHANGELOG} entry LIMIT_COUNT 1)
if(NOT entry MATCHES "^mosaro \\(([^-]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "${MOSARO_CHANGELOG} does not start with an entry 'mosaro (VERSION-REVISION)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${MOSARO_CHANGELOG}: the latest entry is for ${CMAKE_MATCH_1}, "
                      "the project is ${PROJECT_VERSION}: add an entry for this release")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mosaro)
set(CPACK_PACKAGE_VENDOR "The Mosaro developers")
set(CPACK_PACKAGE_CONTACT "The Mosaro developers <${MOSARO_CONTACT}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${MOSARO_HOME_PAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3x3 sliding-number puzzle game")
# CPack puts the summary first; this is the extended description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mosaro is the 3x3 sliding-number puzzle: eight numbered tiles and one empty
cell on a three-by-three board. Click a tile next to the empty cell to slide
it, and bring the tiles into order in as few moves as you can.
.
The game can also find a shortest solution for the board and play it, or show
only the next move, with a window that shows the search at work.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from the program's own links; the fonts are what the Chinese captions and the
# windows' Arial text are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-liberation2")
# Qt's own strings (context menus) in Chinese; the game runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Everything in one package: the data files, and the package's own component, which holds the
# program in games/ and the Debian changelog; not the plain install's program in BINDIR.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
include(CPack)
