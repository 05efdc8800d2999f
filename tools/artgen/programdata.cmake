# The rule that gives a program folder the data its programs start with. artgen draws the
# starter data into a folder of the build's own; the files the program folder lacks are
# then copied from there. A file already in the program folder is the user's, kept even
# when artgen draws the data again after a change to its sources.
function(add_program_data)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "ARTGEN;STARTER_FOLDER;PROGRAM_FOLDER" "")
    set(drawn ${CMAKE_CURRENT_BINARY_DIR}/starter-data.drawn)
    # Empty first, so that a file artgen no longer draws is not copied.
    add_custom_command(
        OUTPUT ${drawn}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${arg_STARTER_FOLDER}
        COMMAND ${arg_ARTGEN} ${arg_STARTER_FOLDER}
        COMMAND ${CMAKE_COMMAND} -E touch ${drawn}
        DEPENDS ${arg_ARTGEN}
        COMMENT "Drawing the textures and sample data into ${arg_STARTER_FOLDER}"
    )
    # Inside the data folder, so that removing the folder brings the starter data back.
    set(copied ${arg_PROGRAM_FOLDER}/data/.starter-data-copied)
    set(copy_script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/copymissing.cmake)
    add_custom_command(
        OUTPUT ${copied}
        COMMAND ${CMAKE_COMMAND} -DFROM=${arg_STARTER_FOLDER} -DTO=${arg_PROGRAM_FOLDER} -P ${copy_script}
        COMMAND ${CMAKE_COMMAND} -E touch ${copied}
        DEPENDS ${drawn} ${copy_script}
        COMMENT "Copying the starter data that ${arg_PROGRAM_FOLDER} lacks"
    )
    add_custom_target(program_data ALL DEPENDS ${copied})
endfunction()
