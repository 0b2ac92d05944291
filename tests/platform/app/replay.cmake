# A level won by the autopilot keeps its run; --replay sails it again to the state it ended in,
# and says so when it does not.
file(REMOVE_RECURSE "${WORK}")
set(run "${WORK}/data/runs/Level2.run")
execute_process(COMMAND ${EXE} --headless --scene Level2 --autopilot --seconds 150 --data-dir ${WORK}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${run}")
  message(FATAL_ERROR "the won level kept no run (exit ${rc}):\n${out}${err}")
endif()
file(STRINGS "${run}" head REGEX "^# run ")
string(REGEX MATCH "hash ([0-9a-f]+)" _ "${head}")
set(hash "${CMAKE_MATCH_1}")

# (A window replays it at the pace it was sailed, two minutes: not run here.)
execute_process(COMMAND ${EXE} --headless --replay ${run} --state-hash
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0 OR NOT out MATCHES "state hash: ${hash}")
  message(FATAL_ERROR "replay: exit ${rc}, wanted the run's hash ${hash}:\n${out}${err}")
endif()

# A run whose end is not what its log says: the replay finds out.
file(READ "${run}" text)
string(REPLACE "hash ${hash}" "hash 0000000000000001" text "${text}")
file(WRITE "${WORK}/other.run" "${text}")
execute_process(COMMAND ${EXE} --headless --replay ${WORK}/other.run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "replay of Level2 ended in state ${hash}, its run in 0000000000000001")
  message(FATAL_ERROR "a wrong hash: exit ${rc}:\n${out}${err}")
endif()

# Not a run: one line naming the file, and nothing played.
file(WRITE "${WORK}/bad.run" "# run Level2 medals three stars 3 seconds 1 coins 0 hash 0\n")
execute_process(COMMAND ${EXE} --headless --replay ${WORK}/bad.run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^harbor-pilot: [^\n]*bad.run:1: run: a number is not one\n$")
  message(FATAL_ERROR "a malformed run: exit ${rc}:\n${out}${err}")
endif()
execute_process(COMMAND ${EXE} --headless --replay ${run} --scene Level3 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--replay takes its level")
  message(FATAL_ERROR "--replay with --scene: exit ${rc}:\n${err}")
endif()
