# A manual page for each program, in man1 of the package that holds the program.
find_program(GZIP gzip REQUIRED)
set(manual_folder ${CMAKE_CURRENT_BINARY_DIR}/man)

# tolvek-cli's page is written by hand, a section for each command with its options, and
# given the program's version here. A new command or option goes into its section there;
# the install check fails on any that --help tells and the page does not.
configure_file(tolvek-cli.1.in ${manual_folder}/tolvek-cli.1 @ONLY)
add_custom_command(
    OUTPUT ${manual_folder}/tolvek-cli.1.gz
    COMMAND ${GZIP} -n -9 -k -f ${manual_folder}/tolvek-cli.1
    DEPENDS ${manual_folder}/tolvek-cli.1
    COMMENT "Compressing the manual page of tolvek-cli"
    VERBATIM
)
set(manual_pages ${manual_folder}/tolvek-cli.1.gz)
install(FILES ${manual_folder}/tolvek-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tolvek-cli)

# The window programs' pages are made by help2man from the program's own --help and
# --version, so that the three always say the same. The programs answer both without a
# display, which the rule takes away to make sure.
function(add_manual_page program package summary)
    set(page ${manual_folder}/${program}.1)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${manual_folder}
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

find_program(HELP2MAN help2man)
if(HELP2MAN)
    # The summaries are ASCII: help2man takes its arguments as Latin-1.
    add_manual_page(tolvek tolvek-suite "peint les terrains du jeu et tient ses projets")
    add_manual_page(tolvek-lite tolvek-suite "peint les terrains du jeu avec une palette de 80 textures")
    add_manual_page(brannicoskaro tolvek-suite "paints the game's tile maps with the blocks of one palette picture")
else()
    message(STATUS "No help2man: the window programs' manual pages are left out (./test installs help2man)")
endif()

add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
