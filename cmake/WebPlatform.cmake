# The web platform: the same engine and game compiled by emscripten for a browser. Included by the
# top-level CMakeLists.txt instead of its package lookups when HARBOR_PLATFORM is "web".
#
# It stands up the targets the desktop build gets from Debian's packages, backed by the wasm
# libraries of scripts/install-web-deps (HARBOR_WASM_DEPS), the header-only libraries' Debian
# headers, and what emscripten has built in (WebGL 2, OpenAL, IDBFS, fetch). Then, once the
# modules exist, harbor_web_swap_sources() puts each browser implementation in place of its
# desktop one behind the same header.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "HARBOR_PLATFORM=web needs emscripten's CMake toolchain file: scripts/build-web configures it")
endif()
set(HARBOR_WASM_DEPS "" CACHE PATH "Prefix of the wasm libraries (scripts/install-web-deps prints it)")
if(NOT EXISTS "${HARBOR_WASM_DEPS}/include/sqlite3.h")
  message(FATAL_ERROR "HARBOR_WASM_DEPS='${HARBOR_WASM_DEPS}' holds no wasm libraries: run scripts/install-web-deps")
endif()
set(HARBOR_TESTS OFF CACHE BOOL "" FORCE)
set(HARBOR_BENCH OFF CACHE BOOL "" FORCE)
set(HARBOR_TESTS OFF)
set(HARBOR_BENCH OFF)
# The game reads malformed files by catching exceptions: the browser's own wasm exceptions.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# A coroutine that resumes another returns its handle: clang needs wasm tail calls for that.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Coroutines come from std::experimental there (see web/include/coroutine); EM_ASM's $0 names.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
# What the web compiler's library lacks, and <epoxy/gl.h> mapped to WebGL 2.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include")

# Debian's header-only libraries, seen through a folder of their own so the wasm compiler never
# sees the host's C headers in /usr/include.
set(_web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_web_headers}")
foreach(dir glm nlohmann spdlog fmt stb)
  if(NOT EXISTS "${_web_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${_web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(_web_interface name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
endfunction()

_web_interface(glm::glm)
target_include_directories(glm::glm SYSTEM INTERFACE "${_web_headers}")
_web_interface(nlohmann_json::nlohmann_json)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${_web_headers}")
# spdlog and fmt compiled into the program from their headers.
_web_interface(spdlog::spdlog)
target_include_directories(spdlog::spdlog SYSTEM INTERFACE "${_web_headers}")
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
                                                    SPDLOG_NO_THREAD_ID)

_web_interface(SQLite::SQLite3)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${HARBOR_WASM_DEPS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${HARBOR_WASM_DEPS}/lib/libsqlite3.a")

_web_interface(Freetype::Freetype)
target_include_directories(Freetype::Freetype SYSTEM INTERFACE "${HARBOR_WASM_DEPS}/include/freetype2")
target_link_libraries(Freetype::Freetype INTERFACE "${HARBOR_WASM_DEPS}/lib/libfreetype.a")

set(BULLET_INCLUDE_DIRS "${HARBOR_WASM_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${HARBOR_WASM_DEPS}/lib/libBulletDynamics.a" "${HARBOR_WASM_DEPS}/lib/libBulletCollision.a"
                     "${HARBOR_WASM_DEPS}/lib/libLinearMath.a")

_web_interface(PkgConfig::SNDFILE)
target_include_directories(PkgConfig::SNDFILE SYSTEM INTERFACE "${HARBOR_WASM_DEPS}/include")
target_link_libraries(PkgConfig::SNDFILE INTERFACE "${HARBOR_WASM_DEPS}/lib/libsndfile.a"
  "${HARBOR_WASM_DEPS}/lib/libFLAC.a" "${HARBOR_WASM_DEPS}/lib/libopus.a" "${HARBOR_WASM_DEPS}/lib/libvorbisenc.a"
  "${HARBOR_WASM_DEPS}/lib/libvorbis.a" "${HARBOR_WASM_DEPS}/lib/libogg.a")

# Built into emscripten.
_web_interface(PkgConfig::OGGVORBIS)
target_include_directories(PkgConfig::OGGVORBIS SYSTEM INTERFACE "${HARBOR_WASM_DEPS}/include")
target_link_libraries(PkgConfig::OGGVORBIS INTERFACE "${HARBOR_WASM_DEPS}/lib/libvorbis.a" "${HARBOR_WASM_DEPS}/lib/libogg.a")

_web_interface(OpenAL::OpenAL)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
# GL is WebGL 2; <epoxy/gl.h> maps to the ES 3.0 headers.
_web_interface(PkgConfig::EPOXY)
target_include_directories(PkgConfig::EPOXY INTERFACE "${CMAKE_SOURCE_DIR}/web/include")
target_link_options(PkgConfig::EPOXY INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
_web_interface(PkgConfig::STB)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${_web_headers}/stb")
# Nothing of these on the web: their users are swapped out below.
_web_interface(SDL2::SDL2)
_web_interface(CURL::libcurl)
target_link_options(CURL::libcurl INTERFACE -sFETCH=1)
_web_interface(PkgConfig::FFMPEG)
_web_interface(Threads::Threads)
set(CMAKE_DL_LIBS "")

# Shipped content is packed into the page's asset bundle, mounted here.
set(HARBOR_ASSET_DIR "/assets")

# target: desktop source -> browser source (in the same folder). Swapped after the modules exist.
set(_web_swaps
  hp_app       App.cpp               AppWeb.cpp
  hp_render    Window.cpp            WebGlContext.cpp
  hp_render    OffscreenContext.cpp  StbImplementation.cpp
  hp_input     SdlInput.cpp          WebTouchInput.cpp
  hp_video     VideoDecoder.cpp      VideoDecoderWeb.cpp
  hp_services  DownloadCache.cpp     DownloadCacheWeb.cpp
  hp_services  LinkOpener.cpp        LinkOpenerWeb.cpp)

function(harbor_web_swap_sources)
  set(swaps ${_web_swaps})
  while(swaps)
    list(POP_FRONT swaps target desktop web)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    list(FIND sources ${desktop} at)
    if(at LESS 0)
      message(FATAL_ERROR "web platform: ${target} has no ${desktop} to swap for ${web}")
    endif()
    list(REMOVE_AT sources ${at})
    list(APPEND sources "${dir}/${web}")
    set_property(TARGET ${target} PROPERTY SOURCES ${sources})
  endwhile()
endfunction()

# The page: game.js + game.wasm + game.data (the asset bundle) beside the hand-written index.html.
function(harbor_web_finish)
  harbor_web_swap_sources()
  target_compile_definitions(hp_audio PRIVATE HARBOR_SINGLE_THREAD)
  set_target_properties(harbor-pilot PROPERTIES OUTPUT_NAME game SUFFIX ".js")
  target_link_options(harbor-pilot PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free -lidbfs.js -sFETCH=1
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets" "--exclude-file=*.mp4")
  set_property(TARGET harbor-pilot APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET harbor-pilot APPEND PROPERTY LINK_DEPENDS ${assets})
  get_target_property(out harbor-pilot BINARY_DIR)
  configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${out}/index.html" COPYONLY)
endfunction()
