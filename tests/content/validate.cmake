# --validate finds what the loader alone cannot: each case breaks one thing in a copy of a small
# yard (a quay, a rock, two set pieces and the radar map drawn over them) and names the line the
# program must print.
set(copy "${WORK}/validate-yard")

function(validate_copy edit_from edit_to status want)
  file(REMOVE_RECURSE "${copy}")
  file(COPY "${FIXTURE}/" DESTINATION "${copy}")
  if(edit_from)
    file(READ "${copy}/scenes/Yard.json" text)
    string(FIND "${text}" "${edit_from}" where)
    if(where EQUAL -1)
      message(FATAL_ERROR "the yard has no '${edit_from}' to change")
    endif()
    string(REPLACE "${edit_from}" "${edit_to}" text "${text}")
    file(WRITE "${copy}/scenes/Yard.json" "${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HARBOR_ASSETS=${copy} ${EXE} --validate
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${want}" found)
  if(NOT rc EQUAL status OR found EQUAL -1)
    message(FATAL_ERROR "'${edit_from}' -> '${edit_to}': exit ${rc}, wanted ${status} and '${want}':\n${out}${err}")
  endif()
endfunction()

validate_copy("" "" 0 "every scene and template is valid")
# The quay moved and the radar was not redrawn.
validate_copy("\"Quay\", \"position\": [0, 0, 50]" "\"Quay\", \"position\": [20, 0, 50]" 1
  "scenes/Yard.json: RadarMap/QuayShape: its end at (-26, 50) is over no solid piece of the level")
# The radar shape drawn beside the quay, not over it.
validate_copy("\"position\": [0, 300, 50]" "\"position\": [0, 300, 62]" 1
  "scenes/Yard.json: RadarMap/QuayShape: its end at (-26, 62) is over no solid piece of the level")
# The quay cut to its two ends: the drawn line mostly over water.
validate_copy("{\"name\": \"Quay\", \"position\": [0, 0, 50], \"components\": [{\"type\": \"BoxCollider\", \"size\": [60, 4, 10]}]}"
  "{\"name\": \"QuayWest\", \"position\": [-24, 0, 50], \"components\": [{\"type\": \"BoxCollider\", \"size\": [12, 4, 10]}]}, {\"name\": \"QuayEast\", \"position\": [24, 0, 50], \"components\": [{\"type\": \"BoxCollider\", \"size\": [12, 4, 10]}]}"
  1 "scenes/Yard.json: RadarMap/QuayShape: from (-26, 50) to (26, 50) only 38% lies over the level's solid pieces")
# A mark for a rock that is not there.
validate_copy("\"position\": [80, 300, -40]" "\"position\": [80, 300, 0]" 1
  "scenes/Yard.json: RadarMap/RockMark: the mark at (80, 0) is over no solid piece of the level")
# Set pieces whose targets are gone: by reference and by name.
validate_copy("\"Moveobj\": \"Yard/Caisson\"" "\"Moveobj\": \"Yard/Caison\"" 1
  "scenes/Yard.json: Yard/SlideCue: components[1].Moveto.Moveobj: no object at path 'Yard/Caison'")
validate_copy("{\"name\": \"curveRot\"" "{\"name\": \"curveRotor\"" 1
  "needs an object named \"curveRot\"")
