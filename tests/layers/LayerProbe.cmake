# Compiles a one-line source with the include folders a layer's own sources get and checks that it
# compiles (EXPECT=compiles) or fails on the header it names (EXPECT=refused).
#   cmake -DCXX=... -DINCLUDES=a|b|... -DHEADER=<x.h> or "x.h" -DEXPECT=... -DOUT=file.cpp -P LayerProbe.cmake
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
list(TRANSFORM include_dirs PREPEND "-I")
file(WRITE ${OUT} "#include ${HEADER}\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${include_dirs} ${OUT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header_name "${HEADER}")
if(EXPECT STREQUAL "compiles")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "#include ${HEADER} should compile here:\n${output}")
    endif()
elseif(result EQUAL 0)
    message(FATAL_ERROR "#include ${HEADER} compiled, but the layer must not see it")
elseif(NOT output MATCHES "${header_name}")
    message(FATAL_ERROR "#include ${HEADER} failed for another reason:\n${output}")
endif()
