# The libraries of the web build, under the target names the desktop build gets from Debian's packages,
# so that engine/ and game/ link the same names on both. tools/web_deps.sh fills ORVANE_WEB_DEPS:
# Bullet compiled to WebAssembly from Debian's source, and links to the header-only libraries the
# desktop build reads. SDL2 and ICU have no part on the web (engine/host/web and engine/platform/web
# talk to the browser instead), so their targets are empty.
set(ORVANE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "What tools/web_deps.sh built: the web build's libraries")
if(NOT EXISTS "${ORVANE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No web libraries in ${ORVANE_WEB_DEPS}: run tools/web_deps.sh first")
endif()

function(orvane_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
  endif()
endfunction()

orvane_web_library(nlohmann_json::nlohmann_json INCLUDES "${ORVANE_WEB_DEPS}/include")
orvane_web_library(CLI11::CLI11 INCLUDES "${ORVANE_WEB_DEPS}/include")
add_library(orvane_web_stb STATIC "${CMAKE_SOURCE_DIR}/tools/web/stb_implementation.c")
target_include_directories(orvane_web_stb SYSTEM PRIVATE "${ORVANE_WEB_DEPS}/include/stb")
orvane_web_library(PkgConfig::STB INCLUDES "${ORVANE_WEB_DEPS}/include/stb" LIBS orvane_web_stb)
orvane_web_library(PkgConfig::BULLET INCLUDES "${ORVANE_WEB_DEPS}/include/bullet"
                   LIBS "${ORVANE_WEB_DEPS}/lib/libBulletDynamics.a;${ORVANE_WEB_DEPS}/lib/libBulletCollision.a;${ORVANE_WEB_DEPS}/lib/libLinearMath.a")
orvane_web_library(PkgConfig::SDL2)
orvane_web_library(PkgConfig::ICU)
# WebGL 2 through emscripten's GLES 3 headers; tools/web/include/glad/gl.h stands in for the desktop's
# loader header, so the drawing code includes one name on both builds.
orvane_web_library(gl_loader INCLUDES "${CMAKE_SOURCE_DIR}/tools/web/include")
orvane_web_library(OpenGL::GL OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# The engine reports content errors and contains a hook's failure by exceptions: keep them (emscripten
# turns them off by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine that awaits another hands over to it by a tail call (symmetric transfer); every browser
# that has WebGL 2 and wasm exceptions has wasm tail calls too.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# tools/web/include: the few headers emscripten's C++ library lacks or names differently.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/tools/web/include")
