# The web app: the game's executable linked for the browser, with its content packed for
# the page, the interface font subset to the characters the game's texts use, and the page
# around it (app/web). Everything a server needs lands in ${CMAKE_BINARY_DIR}/site.
set(STONERIDGE_SITE ${CMAKE_BINARY_DIR}/site)
set(STONERIDGE_WEB_PAGE ${PROJECT_SOURCE_DIR}/app/web)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The face the desktop finds through fontconfig for the game's texts, asked the same way.
find_program(STONERIDGE_FC_MATCH fc-match REQUIRED)
execute_process(COMMAND ${STONERIDGE_FC_MATCH} -f "%{file}|%{index}" "sans-serif:lang=zh-cn"
                OUTPUT_VARIABLE font_match OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "|" ";" font_match "${font_match}")
list(GET font_match 0 STONERIDGE_WEB_FONT_SOURCE)
list(GET font_match 1 STONERIDGE_WEB_FONT_INDEX)
set(STONERIDGE_WEB_FONT ${CMAKE_BINARY_DIR}/generated/fonts/ui.ttf)
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/content/Resources/*)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
  ${PROJECT_SOURCE_DIR}/engine/*.cpp)
add_custom_command(
  OUTPUT ${STONERIDGE_WEB_FONT}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/web/subset-font.py
          --font ${STONERIDGE_WEB_FONT_SOURCE} --index ${STONERIDGE_WEB_FONT_INDEX} --out ${STONERIDGE_WEB_FONT}
          --texts ${PROJECT_SOURCE_DIR}/content/Resources ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/engine
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web/subset-font.py ${content_files} ${text_sources}
  COMMENT "Subsetting the interface font to the game's texts"
  VERBATIM)
add_custom_target(web_font DEPENDS ${STONERIDGE_WEB_FONT})

# The page's files, copied as they are; the service worker's cache name carries a digest of
# the build so a new build replaces the old cache.
set(page_files index.html app.js manifest.webmanifest icon-192.png icon-512.png)
set(page_outputs)
foreach(f IN LISTS page_files)
  add_custom_command(OUTPUT ${STONERIDGE_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${STONERIDGE_WEB_PAGE}/${f} ${STONERIDGE_SITE}/${f}
    DEPENDS ${STONERIDGE_WEB_PAGE}/${f} VERBATIM)
  list(APPEND page_outputs ${STONERIDGE_SITE}/${f})
endforeach()
add_custom_target(web_page ALL DEPENDS ${page_outputs})

add_dependencies(stoneridge web_font content_catalogue web_page)
# The service worker last, named after a digest of what the build made.
add_custom_target(web_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${STONERIDGE_SITE} -DTEMPLATE=${STONERIDGE_WEB_PAGE}/sw.js
          -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  VERBATIM)
add_dependencies(web_service_worker stoneridge)
set_target_properties(stoneridge PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STONERIDGE_SITE} SUFFIX ".js")
target_link_options(stoneridge PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMAXIMUM_MEMORY=1073741824
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_stoneridge_automation "SHELL:-Wl,-u,stoneridge_automation"
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS
  -sMODULARIZE=0 -sINVOKE_RUN=1
  # Emscripten library functions SDL's browser audio calls (app/web/library_stoneridge.js).
  "SHELL:--js-library ${STONERIDGE_WEB_PAGE}/library_stoneridge.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=stoneridge_sdl_audio_needs
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/Resources@${STONERIDGE_WEB_RESOURCE_ROOT}"
  "SHELL:--preload-file ${STONERIDGE_CATALOGUE_DIR}@${STONERIDGE_WEB_CATALOGUE_DIR}"
  "SHELL:--preload-file ${STONERIDGE_WEB_FONT}@/fonts/ui.ttf"
  "SHELL:--exclude-file *.saving-*")
set_property(TARGET stoneridge APPEND PROPERTY LINK_DEPENDS ${STONERIDGE_WEB_FONT} ${content_files}
  ${STONERIDGE_WEB_PAGE}/library_stoneridge.js)
