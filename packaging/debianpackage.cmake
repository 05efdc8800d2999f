# The Debian package of the suite: its programs, starter data and desktop files under /usr.
set(CPACK_PACKAGE_NAME tolvek-suite)
set(CPACK_PACKAGE_VENDOR "The Tolvek suite developers")
set(CPACK_PACKAGE_CONTACT "The Tolvek suite developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editors for the tile maps of a top-down role-playing game")
set(CPACK_PACKAGE_DESCRIPTION "tolvek and its reduced build tolvek-lite paint terrains from texture
pictures and manage the game's projects (French interface); brannicoskaro paints tile
maps from the blocks of one palette picture; tolvek-cli renders, cuts, checks,
rewrites and exports the game's files on the command line.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Qt 6 and C libraries the programs link, found by dpkg-shlibdeps; Qt's platform
# plugins come with libqt6gui6. The French translation of Qt's standard dialogs is welcome
# but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
include(CPack)
