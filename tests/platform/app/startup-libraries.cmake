# The video and download libraries (and the hundred-odd they need) are opened at their first use,
# not by the loader before main: the program must not name them as needed.
#   cmake -DEXE=harbor-pilot -P startup-libraries.cmake
execute_process(COMMAND readelf -d ${EXE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${EXE} failed")
endif()
string(REGEX MATCHALL "NEEDED[^\n]*\\[(libav[a-z]*|libswscale|libcurl[a-z-]*)\\.so[^]]*\\]" eager "${dynamic}")
if(eager)
  message(FATAL_ERROR "${EXE}: loads at start-up what it should open at first use: ${eager}")
endif()
