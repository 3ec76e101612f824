# One wall between two folders: with the include path INCLUDES (folders
# joined by "|"), a file that includes ALLOWED must compile and one that
# includes REFUSED must not, for want of that header.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS dirs)
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/allowed.cpp "#include \"${ALLOWED}\"\n")
execute_process(COMMAND ${CXX} ${flags} ${WORK}/allowed.cpp RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ALLOWED} should compile here and does not:\n${err}")
endif()

file(WRITE ${WORK}/refused.cpp "#include \"${REFUSED}\"\n")
execute_process(COMMAND ${CXX} ${flags} ${WORK}/refused.cpp RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "${REFUSED} compiles here and must not")
endif()
string(FIND "${err}" "${REFUSED}" named)
if(named EQUAL -1)
  message(FATAL_ERROR "${REFUSED} failed for another reason:\n${err}")
endif()
message(STATUS "refused as it should be:\n${err}")
