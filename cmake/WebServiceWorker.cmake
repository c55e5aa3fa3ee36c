# Writes the site's service worker from app/web/sw.js with a digest of the built files, so
# each build that changes anything gets a cache of its own. cmake -DSITE=... -DTEMPLATE=... -P
set(digest_input "")
foreach(f index.html app.js stoneridge.js stoneridge.wasm stoneridge.data manifest.webmanifest)
  if(EXISTS ${SITE}/${f})
    file(SHA256 ${SITE}/${f} h)
    string(APPEND digest_input "${f}:${h}\n")
  endif()
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING "${digest}" 0 16 STONERIDGE_BUILD_DIGEST)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
