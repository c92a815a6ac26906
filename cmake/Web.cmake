# The browser build (scripts/web-build, `make web`): the game compiled with emcc for WebGL 2 and
# WebAudio. SDL2, SDL2_mixer and Bullet come from a prefix built once with emcc from their Debian
# sources (PG_WEB_DEPS); the header-only libraries are Debian's own headers. Voice lines and
# rendered music loops are made by a native build of the tools (PG_WEB_HOST_DIR) and packed with
# the content folder and the two fonts into one data file the page downloads.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for the emscripten build only")
endif()

set(PG_WEB_DEPS "" CACHE PATH "Prefix holding SDL2, SDL2_mixer and Bullet built with emcc")
set(PG_WEB_HOST_DIR "" CACHE PATH "Native build folder holding the spoken voice lines (voice/)")
set(PG_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page, script, wasm and data go")
if(NOT PG_WEB_DEPS OR NOT EXISTS "${PG_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "PG_WEB_DEPS must point at the emcc-built dependency prefix (scripts/web-build makes it)")
endif()

# A different dependency prefix than last time: every pkg-config answer is asked again.
if(DEFINED PG_WEB_DEPS_SEEN AND NOT PG_WEB_DEPS_SEEN STREQUAL PG_WEB_DEPS)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(var ${cached})
    if(var MATCHES "^__pkg_config_checked_")
      unset(${var} CACHE)
    endif()
  endforeach()
endif()
set(PG_WEB_DEPS_SEEN "${PG_WEB_DEPS}" CACHE INTERNAL "")

set(PG_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PG_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Debian's header-only libraries, seen through a folder of links so the rest of /usr/include (the
# host's C library) never reaches emcc.
set(PG_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${PG_WEB_INCLUDE}")
foreach(dir fmt nlohmann glm CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${PG_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()
# web/compat fills what emscripten's C++ library lacks of C++20 (<coroutine>).
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/web/compat" "${PG_WEB_INCLUDE}")
# The coroutine traits come from std::experimental there: fine, and not worth a warning.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
# No threads in the browser build: the frame loop, audio and network all run on the page's thread.
add_library(Threads::Threads INTERFACE IMPORTED)
# find_package() of these three finds the targets above through small package files of our own.
foreach(pkg fmt nlohmann_json CLI11)
  set(dir "${CMAKE_BINARY_DIR}/web-cmake/${pkg}")
  file(WRITE "${dir}/${pkg}Config.cmake" "# Defined by cmake/Web.cmake\n")
  file(WRITE "${dir}/${pkg}ConfigVersion.cmake"
       "set(PACKAGE_VERSION 99)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\nset(PACKAGE_VERSION_EXACT FALSE)\n")
  set(${pkg}_DIR "${dir}" CACHE PATH "" FORCE)
endforeach()

# pkg-config answers from the dependency prefix and from the few files written here.
set(PG_WEB_PC "${CMAKE_BINARY_DIR}/web-pkgconfig")
file(MAKE_DIRECTORY "${PG_WEB_PC}")
file(WRITE "${PG_WEB_PC}/glesv2.pc" "Name: glesv2\nDescription: WebGL 2 through emscripten\nVersion: 3.0\nLibs:\nCflags:\n")
file(WRITE "${PG_WEB_PC}/stb.pc"
     "Name: stb\nDescription: stb headers (implementations in pg_web_support)\nVersion: 0.0\nLibs:\nCflags: -I${PG_WEB_INCLUDE}/stb\n")
# SDL2_mixer by its path: emcc reads "-lSDL2_mixer" as a request for its own download-built port.
file(WRITE "${PG_WEB_PC}/SDL2_mixer.pc"
     "Name: SDL2_mixer\nDescription: SDL2_mixer built with emcc\nVersion: 2.6\nRequires: sdl2\nLibs: ${PG_WEB_DEPS}/lib/libSDL2_mixer.a\nCflags: -I${PG_WEB_DEPS}/include/SDL2\n")
set(ENV{PKG_CONFIG_LIBDIR} "${PG_WEB_DEPS}/lib/pkgconfig:${PG_WEB_PC}")
set(ENV{PKG_CONFIG_PATH} "")

# C++ exceptions are used (JSON parsing, the command line), so they stay on everywhere.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Libraries named by pkg-config (-lSDL2, -lBulletDynamics, ...) are found in the dependency prefix.
add_link_options("-L${PG_WEB_DEPS}/lib")
# Routines hand control from one coroutine to the next by a tail call (symmetric transfer); this
# compiler can do that in WebAssembly only with the tail-call feature (Chrome 112, Firefox 121,
# Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Only those required tail calls, though: this compiler also turns ordinary calls in tail position
# into WebAssembly tail calls, and when such a call passes on a struct the caller took by value
# (Shape::Rect(Box) calling RoundedRect(box, 0)), the copy it hands over lives in the caller's
# stack frame, which the tail call has already released; the callee reads whatever is written
# there next (every pill-shaped piece of UI art came out empty). The coroutines' transfers are
# required tail calls and stay tail calls without this optimisation.
add_compile_options(-fno-optimize-sibling-calls)

# Every target below dir, for the settings that must come after each target's own.
function(pg_web_targets dir out)
  get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    pg_web_targets("${sub}" more)
    list(APPEND here ${more})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# Called once the whole tree is configured: turns partygame into the page.
function(pg_web_finish)
  # The desktop compiler (g++) decides which warnings are errors; emcc's clang reports kinds g++
  # has not (an unused constant, an unused private field, an unused lambda capture). They stay
  # warnings here, so the browser build never breaks on what the desktop build accepts.
  pg_web_targets("${PROJECT_SOURCE_DIR}" all_targets)
  foreach(t ${all_targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      target_compile_options(${t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=unused-const-variable -Wno-error=unused-private-field -Wno-error=unused-lambda-capture>)
    endif()
  endforeach()

  if(NOT TARGET partygame)
    message(FATAL_ERROR "the web build needs the partygame target")
  endif()
  add_library(pg_web_support STATIC "${PROJECT_SOURCE_DIR}/web/stb_impl.c" "${PROJECT_SOURCE_DIR}/web/no_phdr.c")
  target_include_directories(pg_web_support SYSTEM PRIVATE "${PG_WEB_INCLUDE}/stb")
  target_compile_options(pg_web_support PRIVATE -O2 -w)

  set(fonts
    /usr/share/fonts/truetype/lato/Lato-Black.ttf
    /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
  set(pack_args
    "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
    "--preload-file=${PG_WEB_HOST_DIR}/voice@/voice"
    "--exclude-file=*.stamp")
  foreach(font ${fonts})
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing (scripts/setup installs the fonts)")
    endif()
    list(APPEND pack_args "--preload-file=${font}@${font}")
  endforeach()

  target_link_libraries(partygame PRIVATE pg_web_support)
  # SDL's WebAudio output calls two of emscripten's own JavaScript helpers (the one that resumes
  # sound on the player's first touch among them); a file names them, as '$' means nothing to a shell.
  file(WRITE "${CMAKE_BINARY_DIR}/web-js-helpers.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  target_link_options(partygame PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sEXPORTED_FUNCTIONS=_main,_free
    -sEXIT_RUNTIME=0
    # (Debian's emcc cannot run its HTML minifier; the page is small as written.)
    -sMINIFY_HTML=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-js-helpers.json"
    "--shell-file=${PROJECT_SOURCE_DIR}/web/shell.html"
    ${pack_args})
  set_target_properties(partygame PROPERTIES
    SUFFIX ".html"
    OUTPUT_NAME "index"
    RUNTIME_OUTPUT_DIRECTORY "${PG_WEB_OUT}")
  # The data file is made at link time: a changed content file or voice line links the page again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
  set_property(TARGET partygame APPEND PROPERTY LINK_DEPENDS
    "${PROJECT_SOURCE_DIR}/web/shell.html" "${PG_WEB_HOST_DIR}/voice/voicebank.stamp" ${content_files})
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL pg_web_finish)
