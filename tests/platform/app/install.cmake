# Installs the build into a throw-away prefix as a packager would, checks the desktop files with
# the freedesktop validators and plays the installed program from an unrelated folder, with no
# HARBOR_ASSETS to point it at the sources.
set(prefix "${WORK}/prefix")
set(elsewhere "${WORK}/elsewhere")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${elsewhere}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    WORKING_DIRECTORY "${elsewhere}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${rc}\n${out}${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}")
foreach(f bin/harbor-pilot share/harbor-pilot/scenes/build.json share/harbor-pilot/CREDITS.md
    share/applications/com.harborpilot.game.desktop share/metainfo/com.harborpilot.game.metainfo.xml
    share/icons/hicolor/256x256/apps/com.harborpilot.game.png share/icons/hicolor/48x48/apps/com.harborpilot.game.png)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "cmake --install left no ${f} under ${prefix}")
  endif()
endforeach()

run("desktop-file-validate" desktop-file-validate "${prefix}/share/applications/com.harborpilot.game.desktop")
run("appstreamcli validate" appstreamcli validate --no-net "${prefix}/share/metainfo/com.harborpilot.game.metainfo.xml")

# The installed program, started from elsewhere, reads the installed assets.
set(ENV{HARBOR_ASSETS} "")
run("installed --validate" "${prefix}/bin/harbor-pilot" --validate)
run("installed headless run" "${prefix}/bin/harbor-pilot" --headless --frames 30 --data-dir "${WORK}/data")
if(NOT run_output MATCHES "ran 30 frames")
  message(FATAL_ERROR "the installed program did not run its frames:\n${run_output}")
endif()
# Moved after installing (a relocated package), it still finds its own assets.
file(RENAME "${prefix}" "${WORK}/moved")
run("relocated headless run" "${WORK}/moved/bin/harbor-pilot" --headless --frames 5 --data-dir "${WORK}/data")
