# A game maker's files in the program folder outlive a rebuild that draws the starter data
# again: a scratch build of the program data is built, its files changed as a user changes
# them, artgen made newer (as a change to its sources does) and the build run again.
#
# cmake -DARTGEN=... -DDATA_RULES=... -DSCRATCH_SOURCE=... -DWORK=... -DGENERATOR=... -P this file

function(run output)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}")
    endif()
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

function(expect_same_file actual expected)
    file(SHA256 ${actual} actual_hash)
    file(SHA256 ${expected} expected_hash)
    if(NOT actual_hash STREQUAL expected_hash)
        message(SEND_ERROR "${actual} is not the same as ${expected}")
    endif()
endfunction()

function(expect_said output text)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the build did not say \"${text}\":\n${output}")
    endif()
endfunction()

function(expect_not_said output text)
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "the build said \"${text}\":\n${output}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tool)
file(COPY_FILE ${ARTGEN} ${WORK}/tool/artgen)
run(drawn ${WORK}/tool/artgen ${WORK}/reference)

set(build ${WORK}/build)
set(bin ${build}/bin/data)
run(configured ${CMAKE_COMMAND} -S ${SCRATCH_SOURCE} -B ${build} -G ${GENERATOR}
    -DARTGEN=${WORK}/tool/artgen -DDATA_RULES=${DATA_RULES})
run(first ${CMAKE_COMMAND} --build ${build})
expect_same_file(${bin}/maison1.map ${WORK}/reference/data/maison1.map)
expect_same_file(${bin}/editor/p0.bmp ${WORK}/reference/data/editor/p0.bmp)

# The user saves a small maison1 over the sample, replaces a texture and removes another.
file(WRITE ${WORK}/users/maison1.map "3 2\r\n 1  2  3 \r\n 4  5  6 \r\n")
file(WRITE ${WORK}/users/p0.bmp "the user's own picture")
file(COPY_FILE ${WORK}/users/maison1.map ${bin}/maison1.map)
file(COPY_FILE ${WORK}/users/p0.bmp ${bin}/editor/p0.bmp)
file(REMOVE ${bin}/editor/p1.bmp)

file(TOUCH ${WORK}/tool/artgen)
run(second ${CMAKE_COMMAND} --build ${build})
expect_same_file(${bin}/maison1.map ${WORK}/users/maison1.map)
expect_same_file(${bin}/editor/p0.bmp ${WORK}/users/p0.bmp)
expect_same_file(${bin}/editor/p1.bmp ${WORK}/reference/data/editor/p1.bmp)
expect_same_file(${bin}/editor/p2.bmp ${WORK}/reference/data/editor/p2.bmp)
expect_said("${second}" "Kept ${bin}/maison1.map")
expect_said("${second}" "Kept ${bin}/editor/p0.bmp")
expect_not_said("${second}" "${bin}/editor/p2.bmp")
# The clean copy of the starter data stays as drawn.
expect_same_file(${build}/starter-data/data/maison1.map ${WORK}/reference/data/maison1.map)
expect_same_file(${build}/starter-data/data/editor/p0.bmp ${WORK}/reference/data/editor/p0.bmp)
# Each file is copied through a partial file of its own, which must not be left behind.
file(GLOB_RECURSE partial_files ${build}/bin/*.partial)
if(partial_files)
    message(SEND_ERROR "the copy left partial files: ${partial_files}")
endif()
