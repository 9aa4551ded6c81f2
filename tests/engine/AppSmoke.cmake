# Runs the game headless and checks that the screenshot it writes is a PNG.
#   cmake -DAPP=<slidefall> -DOUT=<folder> -P AppSmoke.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
    COMMAND ${APP} --headless --frames 3 --seed 7 --screenshot ${OUT}/frame.png --data-dir ${OUT}/data
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "slidefall exited with ${status}")
endif()
file(READ ${OUT}/frame.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${OUT}/frame.png is not a PNG")
endif()
