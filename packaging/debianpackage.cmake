# The Debian package of the suite: its programs, starter data and desktop files under /usr.
set(CPACK_PACKAGE_NAME tolvek-suite)
set(CPACK_PACKAGE_VENDOR "The Tolvek suite developers")
set(CPACK_PACKAGE_CONTACT "The Tolvek suite developers <maintainers@tolvek.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editors for the tile maps of a top-down role-playing game")
set(CPACK_PACKAGE_DESCRIPTION "tolvek and its reduced build tolvek-lite paint terrains from texture
pictures and manage the game's projects (French interface); brannicoskaro
paints tile maps from the blocks of one palette picture; tolvek-cli renders,
cuts, checks, rewrites and exports the game's files on the command line.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Qt 6 and C libraries the programs link, found by dpkg-shlibdeps; Qt's platform
# plugins come with libqt6gui6. The French translation of Qt's standard dialogs is welcome
# but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)

# The package's version is that of the changelog's last entry: the project's version and
# the revision of its packaging.
file(STRINGS changelog last_entry LIMIT_COUNT 1)
if(NOT last_entry MATCHES "^tolvek-suite \\(([^ -]+)-([^ )]+)\\) ")
    message(FATAL_ERROR "packaging/changelog does not begin with an entry of tolvek-suite: ${last_entry}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog last tells of ${CMAKE_MATCH_1}, the project is at "
        "${PROJECT_VERSION}: give the new version its entry")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

# What Debian asks of a package beside its files: the machine-readable copyright and the
# changelog, compressed, in its folder of share/doc.
find_program(GZIP gzip REQUIRED)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
add_custom_command(
    OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/changelog ${changelog}
    COMMAND ${GZIP} -n -9 -f ${changelog}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog
    COMMENT "Compressing the package's changelog"
    VERBATIM
)
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
install(FILES copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvek-suite)
install(FILES lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tolvek-suite)

include(CPack)
