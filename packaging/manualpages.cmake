# A manual page for each program, made by help2man from the program's own --help and
# --version, so that the three always say the same. The programs answer both without a
# display, which the rule takes away to make sure.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
    message(STATUS "No help2man or gzip: the manual pages are left out (./test installs help2man)")
    return()
endif()

set(manual_pages)
function(add_manual_page program package summary)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --name=${summary} --output=${page} $<TARGET_FILE:${program}>
        COMMAND ${GZIP} -n -9 -f ${page}
        DEPENDS ${program}
        COMMENT "Writing the manual page of ${program}"
        VERBATIM
    )
    set(manual_pages ${manual_pages} ${page}.gz PARENT_SCOPE)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${package})
endfunction()

# The summaries are ASCII: help2man takes its arguments as Latin-1.
add_manual_page(tolvek tolvek-suite "peint les terrains du jeu et tient ses projets")
add_manual_page(tolvek-lite tolvek-suite "peint les terrains du jeu avec une palette de 80 textures")
add_manual_page(brannicoskaro tolvek-suite "paints the game's tile maps with the blocks of one palette picture")
add_manual_page(tolvek-cli tolvek-cli "render, cut, check, rewrite and export the game's files")

add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
