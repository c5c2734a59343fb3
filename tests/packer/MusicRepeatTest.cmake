# Performs the shipped music once more and checks it gives the bytes the build packed: the same
# score always sounds the same, on every pack and every machine with the same SoundFont.
# cmake -DPACKER=... -DSCORE=... -DPERFORMED=... -DWORK=... -P MusicRepeatTest.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PACKER} --perform ${SCORE} ${WORK}/again.sound RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the performance failed: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PERFORMED} ${WORK}/again.sound RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "performing ${SCORE} again gave other bytes than ${PERFORMED}")
endif()
