# The Debian packages of the suite, under /usr: tolvek-cli, which needs no Qt, with the
# starter data; and tolvek-suite, the window programs with their desktop files, which
# start from tolvek-cli's starter data. Every install() names the package its files go
# into as its component.
set(packages tolvek-cli tolvek-suite)
set(CPACK_PACKAGE_NAME tolvek-suite)
set(CPACK_PACKAGE_VENDOR "The Tolvek suite developers")
set(CPACK_PACKAGE_CONTACT "The Tolvek suite developers <maintainers@tolvek.org>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link, found by dpkg-shlibdeps; Qt's platform plugins come
# with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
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
set(package_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

set(CPACK_DEBIAN_TOLVEK-CLI_DESCRIPTION "render, check and convert the tile maps of a role-playing game
tolvek-cli renders terrains and tile maps to PNG, cuts tilesets into textures,
checks and rewrites the game's files, exports them as TMX or TMJ tile maps for
other editors and engines and imports them back, and recovers an editor's
unsaved edits from its journal, all without a window or Qt. It holds the
starter data of a new game folder (tolvek-cli init), which the window programs
of tolvek-suite start from too.")
# Before the revision 1 of 0.1.0, tolvek-suite held tolvek-cli and the starter data.
set(CPACK_DEBIAN_TOLVEK-CLI_PACKAGE_REPLACES "tolvek-suite (<< 0.1.0-1)")
set(CPACK_DEBIAN_TOLVEK-CLI_PACKAGE_BREAKS "tolvek-suite (<< 0.1.0-1)")

set(CPACK_DEBIAN_TOLVEK-SUITE_DESCRIPTION "editors for the tile maps of a top-down role-playing game
tolvek and its reduced build tolvek-lite paint terrains from texture pictures
and manage the game's projects (French interface); brannicoskaro paints tile
maps from the blocks of one palette picture (English interface). They come
with their desktop entries, icons and AppStream metainfo, the MIME types of
the map files, and their command-line companion tolvek-cli.")
set(CPACK_DEBIAN_TOLVEK-SUITE_PACKAGE_DEPENDS "tolvek-cli (= ${package_version})")
# The French translation of Qt's standard dialogs is welcome but not needed.
set(CPACK_DEBIAN_TOLVEK-SUITE_PACKAGE_RECOMMENDS qt6-translations-l10n)

# What Debian asks of a package beside its files, in its folder of share/doc: the
# machine-readable copyright and the changelog, compressed. The project builds and hands
# out its packages itself, which lintian is told.
find_program(GZIP gzip REQUIRED)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
add_custom_command(
    OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/changelog ${changelog}
    COMMAND ${GZIP} -n -9 -f ${changelog}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog
    COMMENT "Compressing the packages' changelog"
    VERBATIM
)
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
foreach(package IN LISTS packages)
    string(TOUPPER ${package} component)
    set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
    install(FILES copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
    install(FILES lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
        COMPONENT ${package})
endforeach()

include(CPack)
