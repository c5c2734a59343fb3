# Runs the installed game from a working folder of its own, so nothing is found through the
# build folder or the current folder:
#   MODE=play   one headless run by the bot in the installed prefix, saving in its own data folder
#   MODE=moved  a copy of the prefix moved elsewhere starts; without its share folder it names
#               the folders it looked in and stops
# cmake -DPREFIX=... -DWORK=... -DCOMMAND=... -DMODE=... -P InstalledGame.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd)
if(MODE STREQUAL "play")
  execute_process(COMMAND ${PREFIX}/bin/${COMMAND} --headless --fast --autoplay --seed 3 --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT out MATCHES "旅程结束" OR NOT out MATCHES "自动游玩完成")
    message(FATAL_ERROR "the installed game did not play a run to its end (status ${status}):\n${out}${err}")
  endif()
  if(NOT EXISTS ${WORK}/data/prefs.json)
    message(FATAL_ERROR "the run saved nothing in its data folder ${WORK}/data")
  endif()
else()
  file(COPY ${PREFIX}/ DESTINATION ${WORK}/moved/prefix)
  set(game ${WORK}/moved/prefix/bin/${COMMAND})
  execute_process(COMMAND ${game} --headless --fast --frames 600 --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT status EQUAL 0 OR NOT out MATCHES "6/6 即将开始旅途")
    message(FATAL_ERROR "the moved game did not start (status ${status}):\n${out}${err}")
  endif()
  file(REMOVE_RECURSE ${WORK}/moved/prefix/share/${COMMAND})
  execute_process(COMMAND ${game} --headless --fast --frames 10 --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  string(FIND "${err}" "in none of these folders:\n  ${WORK}/moved/prefix/bin\n  ${WORK}/moved/prefix/share/${COMMAND}\n"
         named)
  if(NOT status EQUAL 1 OR named LESS 0)
    message(FATAL_ERROR "without its files the game should name where it looked (status ${status}):\n${out}${err}")
  endif()
endif()
