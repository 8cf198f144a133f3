# The Debian package, made in a build folder with `cpack -G DEB` (from the release build for one to hand
# out): ironhowl_<version>_<arch>.deb with everything `cmake --install` puts under /usr, the program
# stripped and in /usr/games as Debian lays out games, and the shared libraries it links named as
# dependencies (dpkg-shlibdeps).
set(IH_PACKAGE_MAINTAINER "The Iron Howl developers <ironhowl@users.noreply.example.org>"
    CACHE STRING "Maintainer named in the Debian package")

# The package's own documentation: who holds which rights, and the changes of each version.
set(IH_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/ironhowl)
set(IH_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${IH_CHANGELOG}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${IH_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(ih_changelog ALL DEPENDS ${IH_CHANGELOG})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${IH_CHANGELOG} DESTINATION ${IH_PACKAGE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ironhowl)
set(CPACK_PACKAGE_VENDOR "The Iron Howl developers")
set(CPACK_PACKAGE_CONTACT ${IH_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/GamesLayout.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IH_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface font and opening web pages; without them the game still runs (README.md).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D mech action game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Iron Howl is a single-player 3D action game: drive a giant mech creature
through numbered levels, smash the objects marked for destruction and
destroy attack helicopters, armed cars, gun turrets and enemy fighters.

In the mech hangar you buy mechs, upgrade their stats and give them a
paint job. The game plays with mouse and keyboard, a gamepad or a touch
screen, and keeps your progress between runs.]])
include(CPack)
