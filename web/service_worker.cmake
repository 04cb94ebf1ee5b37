# Writes SITE/service-worker.js from TEMPLATE: every file of the page that
# the game needs, with the SHA-256 of each, and the build's version, the
# hash of those hashes. Run at each build, after the program is linked:
#   cmake -DSITE=... -DTEMPLATE=... -P service_worker.cmake
set(kept_files index.html page.js page.css manifest.webmanifest brickfall.js brickfall.wasm
  brickfall.data icon.png icon-192.png icon-512.png)
# The sounds as the page fetches them; their WAVs, for a browser that cannot
# decode Vorbis, come from the network only.
file(GLOB sounds RELATIVE ${SITE} ${SITE}/sounds/*.ogg)
list(SORT sounds)
list(APPEND kept_files ${sounds})
set(file_lines "")
set(all_hashes "")
foreach(name IN LISTS kept_files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND all_hashes "${name} ${hash}\n")
  # The page itself is kept as ./, the address it is visited at.
  set(url ${name})
  if(name STREQUAL "index.html")
    set(url ./)
  endif()
  string(APPEND file_lines "  { url: '${url}', sha256: '${hash}' },\n")
endforeach()
string(SHA256 version "${all_hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
string(STRIP "${file_lines}" FILES)
set(FILES "  ${FILES}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
