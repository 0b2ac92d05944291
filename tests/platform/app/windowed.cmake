# The windowed program under a virtual X display, as a player would run it: the menu opens, a
# script taps through ship and level selection into the first level, and the frame it shows
# there is written by --screenshot and looked at.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Taps spaced for a loaded machine, where a frame can take a good part of a second.
file(WRITE "${WORK}/through.txt" "1.0 button TapToContinue\n4.0 button PlayBtn\n7.0 button Level1\n8.5 button PlayButton\n")
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER
    ${EXE} --scene Menu --input "${WORK}/through.txt" --screenshot "${WORK}/level.png" --at 22 --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "windowed run under xvfb: exit ${rc}\n${out}${err}")
endif()
if(NOT "${err}" MATCHES "screenshot written to [^\n]*level.png" OR NOT "${err}" MATCHES "scene 'Level1'")
  message(FATAL_ERROR "the windowed run did not reach Level1 and write its frame:\n${err}")
endif()
execute_process(COMMAND ${CHECK} "${WORK}/level.png" 1280 720 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the level's frame does not look like a sailed level: ${out}")
endif()
