# Copies into the folder TO each file of the folder FROM that TO does not have. A file TO
# already has is never written over; when it differs from FROM's, the build says so.
#
# cmake -DFROM=starter-data -DTO=bin -P copymissing.cmake

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FROM} ${FROM}/*)
list(SORT files)
foreach(file IN LISTS files)
    set(source ${FROM}/${file})
    set(target ${TO}/${file})
    if(IS_SYMLINK ${target} OR EXISTS ${target})
        set(same FALSE)
        if(NOT IS_DIRECTORY ${target} AND EXISTS ${target})
            file(SHA256 ${source} source_hash)
            file(SHA256 ${target} target_hash)
            string(COMPARE EQUAL ${source_hash} ${target_hash} same)
        endif()
        if(NOT same)
            message(NOTICE "Kept ${target}: it differs from the starter data, whose copy is ${source}")
        endif()
        continue()
    endif()
    # Through a partial file, so that an interrupted copy never leaves half a file that
    # the next build would keep as the user's.
    get_filename_component(folder ${target} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${source} ${target}.partial RESULT copy_error)
    if(copy_error)
        message(FATAL_ERROR "Cannot copy ${source} to ${target}.partial: ${copy_error}")
    endif()
    file(RENAME ${target}.partial ${target} NO_REPLACE RESULT rename_error)
    # CMake 3.25 renames without replacing by a hard link and leaves the partial name.
    file(REMOVE ${target}.partial)
    if(rename_error AND NOT EXISTS ${target})
        message(FATAL_ERROR "Cannot rename ${target}.partial to ${target}: ${rename_error}")
    endif()
endforeach()
