# Runs the game headless twice with one seed and checks that both runs draw the same last frame.
#   cmake -DAPP=<slidefall> -DOUT=<folder> -P AppSameSeed.cmake
file(REMOVE_RECURSE ${OUT})
foreach(run first second)
    file(MAKE_DIRECTORY ${OUT}/${run})
    execute_process(
        COMMAND ${APP} --headless --frames 240 --seed 9 --screenshot ${OUT}/${run}/frame.png
                --data-dir ${OUT}/${run}/data
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "slidefall exited with ${status} in the ${run} run")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first/frame.png ${OUT}/second/frame.png
    RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "two runs with --seed 9 drew different frames (${OUT})")
endif()
