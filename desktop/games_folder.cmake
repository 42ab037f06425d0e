# Run by CPack on the files it is about to pack: Debian keeps the commands of
# games in /usr/games. The launcher finds the game from there as from bin/,
# both lying beside share/ and libexec/.
file(MAKE_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games)
file(RENAME ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/zwockel
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/zwockel)
# The launcher is all that bin/ holds.
file(REMOVE_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin)
