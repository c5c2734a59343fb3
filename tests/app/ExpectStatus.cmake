# Runs the game with ARGS (a ;-list) and checks its exit status and that its output says MESSAGE.
# cmake -DGAME=... -DARGS=... -DSTATUS=N -DMESSAGE=... -P ExpectStatus.cmake
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
string(FIND "${out}${err}" "${MESSAGE}" found)
if(NOT status STREQUAL "${STATUS}" OR found EQUAL -1)
  message(FATAL_ERROR "game ${ARGS}: expected status ${STATUS} saying '${MESSAGE}', got ${status}:\n${err}")
endif()
