# The web build's content: the same catalogue as the desktop's, written by a host build of
# the catalogue writer (STONERIDGE_HOST_CATALOGUE; scripts/web/build-web.sh makes it), since
# the browser's build of it cannot run on the build machine. In the page the two resource
# roots are folders of the packed content (cmake/WebApp.cmake packs them there).
if(NOT STONERIDGE_HOST_CATALOGUE OR NOT EXISTS "${STONERIDGE_HOST_CATALOGUE}")
  message(FATAL_ERROR "no host catalogue writer at ${STONERIDGE_HOST_CATALOGUE}; scripts/web/build-web.sh builds it")
endif()
set(STONERIDGE_RESOURCE_ROOT ${PROJECT_SOURCE_DIR}/content/Resources)
set(STONERIDGE_CATALOGUE_DIR ${CMAKE_BINARY_DIR}/generated/Resources)
set(STONERIDGE_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated/include)
# (Cached: cmake/WebApp.cmake packs the content at these paths.)
set(STONERIDGE_WEB_RESOURCE_ROOT /content/Resources CACHE INTERNAL "")
set(STONERIDGE_WEB_CATALOGUE_DIR /content/Catalogue CACHE INTERNAL "")
set(STONERIDGE_CATALOGUE_DIR ${STONERIDGE_CATALOGUE_DIR} CACHE INTERNAL "")
file(GLOB_RECURSE all_content_files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${STONERIDGE_RESOURCE_ROOT}/*)
set(content_files)
foreach(file IN LISTS all_content_files)
  file(RELATIVE_PATH relative ${STONERIDGE_RESOURCE_ROOT} ${file})
  if(NOT relative MATCHES "(^|/)\\.")
    list(APPEND content_files ${file})
  endif()
endforeach()
string(JOIN "\n" content_list ${content_files})
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/content-files.txt CONTENT "${content_list}")

add_custom_command(
  OUTPUT ${STONERIDGE_CATALOGUE_DIR}/Resources.txt ${STONERIDGE_CATALOGUE_DIR}/ResourcesFolder.txt
         ${STONERIDGE_GENERATED_INCLUDE}/content/ResourceId.h
  COMMAND ${STONERIDGE_HOST_CATALOGUE} ${STONERIDGE_RESOURCE_ROOT} ${STONERIDGE_CATALOGUE_DIR}
          ${STONERIDGE_GENERATED_INCLUDE}/content/ResourceId.h
  DEPENDS ${STONERIDGE_HOST_CATALOGUE} ${content_files} ${CMAKE_BINARY_DIR}/generated/content-files.txt
  COMMENT "Writing the resource catalogue (host tool)"
  VERBATIM)
add_custom_target(content_catalogue ALL DEPENDS
  ${STONERIDGE_CATALOGUE_DIR}/Resources.txt ${STONERIDGE_GENERATED_INCLUDE}/content/ResourceId.h)

add_library(stoneridge_content INTERFACE)
add_dependencies(stoneridge_content content_catalogue)
target_include_directories(stoneridge_content INTERFACE ${STONERIDGE_GENERATED_INCLUDE})
target_compile_definitions(stoneridge_content INTERFACE
  STONERIDGE_RESOURCE_ROOT="${STONERIDGE_WEB_RESOURCE_ROOT}"
  STONERIDGE_CATALOGUE_DIR="${STONERIDGE_WEB_CATALOGUE_DIR}")
