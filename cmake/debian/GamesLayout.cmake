# Run by CPack on the staged package, before it is packed: Debian keeps the programs of games in /usr/games,
# so the program moves there from /usr/bin. It finds its assets relative to itself, and
# ../share/ironhowl/assets is the same folder from either.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/ironhowl ${usr}/games/ironhowl)
file(GLOB others ${usr}/bin/*)
if(NOT others)
  file(REMOVE_RECURSE ${usr}/bin)
endif()
