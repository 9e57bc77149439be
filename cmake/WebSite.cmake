# The web program and the folder a web server serves (build/web/site/): the page, the program
# (orvane.js and orvane.wasm) and the packed content (orvane.data: layouts, theme, levels, templates,
# nicknames and the fonts), downloaded in one request and unpacked into the program's file system at
# the same paths the desktop build reads.
set(ORVANE_WEB_FONTS
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
    /usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf)
set(site ${CMAKE_BINARY_DIR}/site)
set(packed "--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(font IN LISTS ORVANE_WEB_FONTS)
  string(APPEND packed " --preload-file ${font}@${font}")
endforeach()
set_target_properties(orvane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site}
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
# A link flag string, not a list: emscripten reads "--preload-file A@B" as one option and its value.
set_property(TARGET orvane APPEND_STRING PROPERTY LINK_FLAGS " ${packed}")
target_link_options(orvane PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)

file(GLOB ORVANE_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.css
     ${CMAKE_SOURCE_DIR}/web/page.js)
add_custom_target(orvane_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVANE_WEB_PAGE} ${site}
  DEPENDS orvane ${ORVANE_WEB_PAGE}
  COMMENT "Laying out the web page in ${site}")
