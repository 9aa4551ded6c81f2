# Runs the game in a window on SDL's offscreen video driver with an audio driver that has no
# device, and checks what reaches the terminal: one line of the game's own saying so, and none of
# the sound libraries' messages.
#   cmake -DAPP=<slidefall> -DOUT=<folder> -DDRIVER=<SDL audio driver> [-DMAY_OPEN=ON]
#         -P AudioQuiet.cmake
# MAY_OPEN: the driver may find a real device, and then nothing is told.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
# The system's video and sound libraries keep what they allocate until exit: under the leak
# checker of the sanitizer build that is not this test's business.
set(ENV{ASAN_OPTIONS} "detect_leaks=0:abort_on_error=1")
set(ENV{SDL_AUDIODRIVER} ${DRIVER})
execute_process(
    COMMAND ${APP} --frames 60 --seed 7 --data-dir ${OUT}/data
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "slidefall exited with ${status}:\n${errors}")
endif()
# (The line holds a semicolon, which would split a CMake list: count a part without one.)
string(REGEX MATCHALL "playing without sound" told "${errors}")
list(LENGTH told lines)
if(MAY_OPEN AND lines EQUAL 0)
elseif(NOT lines EQUAL 1 OR NOT errors MATCHES "audio: no device \\([^)]+\\); playing without sound")
    message(FATAL_ERROR "expected one line saying there is no audio device, got ${lines}:\n${errors}")
endif()
if(errors MATCHES "ALSA lib")
    message(FATAL_ERROR "the sound libraries' messages reached the terminal:\n${errors}")
endif()
