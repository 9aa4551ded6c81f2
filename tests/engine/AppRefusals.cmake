# Runs the game where it must refuse to start and checks its exit status and message.
#   cmake -DAPP=<slidefall> -DOUT=<folder> -DCASE=no-display|already-running|empty-data-dir
#         -P AppRefusals.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
if(CASE STREQUAL "no-display")
    set(command ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        --unset=SDL_VIDEODRIVER ${APP} --frames 5 --data-dir ${OUT}/data)
    set(expected_status 1)
    set(expected_message "no display: .*; use --headless")
elseif(CASE STREQUAL "already-running")
    # flock holds the data folder's lock while the second copy starts.
    find_program(FLOCK flock REQUIRED)
    set(command ${FLOCK} ${OUT}/data/slidefall.lock ${APP} --headless --frames 3 --data-dir ${OUT}/data)
    set(expected_status 1)
    set(expected_message "the game is already running with the data folder")
elseif(CASE STREQUAL "empty-data-dir")
    # An empty argument does not survive a CMake list, so this case runs on its own below.
    set(command "")
    set(expected_status 2)
    set(expected_message "--data-dir needs a folder, not an empty name")
else()
    message(FATAL_ERROR "unknown case ${CASE}")
endif()
if(command)
    execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
else()
    execute_process(COMMAND ${APP} --headless --data-dir ""
        RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
endif()
if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "slidefall exited with '${status}', not ${expected_status}:\n${errors}")
endif()
if(NOT errors MATCHES "${expected_message}")
    message(FATAL_ERROR "slidefall did not say '${expected_message}':\n${errors}")
endif()
if(EXISTS ${OUT}/data/slidefall.sqlite)
    message(FATAL_ERROR "slidefall touched the save before refusing to start")
endif()
