# The generator check catches what it is for, in a copy of the generators and their files: a
# generated file edited by hand, a generated file never committed, a generator nobody listed, a
# file left in a folder that holds only what its generator writes.
set(copy "${WORK}/generated-files")
file(REMOVE_RECURSE "${copy}")
foreach(path tools/frontend tools/desktop tools/models tools/textures assets/textures assets/meshes dist/icons)
  get_filename_component(parent "${copy}/${path}" DIRECTORY)
  file(COPY "${REPO}/${path}" DESTINATION "${parent}")
endforeach()
foreach(path assets/templates/TurnYourPhone.json assets/scenes/LevelSelection.json assets/scenes/ShipSelection.json)
  configure_file("${REPO}/${path}" "${copy}/${path}" COPYONLY)
endforeach()

file(READ "${copy}/assets/templates/TurnYourPhone.json" card)
string(REPLACE "TURN YOUR PHONE" "TURN YOUR TABLET" card "${card}")
file(WRITE "${copy}/assets/templates/TurnYourPhone.json" "${card}")
file(REMOVE "${copy}/assets/textures/icon_coin.png")
file(WRITE "${copy}/tools/frontend/harbourlights.py" "print('lights')\n")
file(WRITE "${copy}/assets/meshes/Dinghy.mesh" "left behind")

execute_process(COMMAND ${PYTHON} "${REPO}/tests/content/generated_files.py" "${copy}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the generator check passed a broken copy:\n${out}${err}")
endif()
foreach(want
    "assets/templates/TurnYourPhone.json: differs from what tools/frontend/turnphone.py writes"
    "assets/textures/icon_coin.png: written by tools/frontend/sprites.py but not committed"
    "tools/frontend/harbourlights.py: a generator this check does not run"
    "assets/meshes/Dinghy.mesh: committed but no longer written by tools/models/make.py")
  string(FIND "${err}" "${want}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the generator check did not say '${want}':\n${err}")
  endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the generator check found more than the four faults:\n${err}")
endif()
