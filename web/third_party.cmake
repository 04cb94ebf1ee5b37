# zlib and libpng for the browser build, compiled by emcc from Debian's own
# source packages (scripts/web_sources.sh fetches them into
# BRICKFALL_WEB_SOURCES), as ordinary static libraries under the names the
# desktop build finds them by: PNG::PNG and ZLIB::ZLIB.
set(BRICKFALL_WEB_SOURCES "${CMAKE_BINARY_DIR}/third_party" CACHE PATH
  "Where scripts/web_sources.sh put zlib/ and libpng/")
set(zlib_dir ${BRICKFALL_WEB_SOURCES}/zlib)
set(png_dir ${BRICKFALL_WEB_SOURCES}/libpng)
if(NOT EXISTS ${zlib_dir}/inflate.c OR NOT EXISTS ${png_dir}/png.c)
  message(FATAL_ERROR "No zlib and libpng sources in ${BRICKFALL_WEB_SOURCES}: "
    "run sh scripts/web_sources.sh ${BRICKFALL_WEB_SOURCES} (sh scripts/web.sh does)")
endif()

enable_language(C)
add_library(web_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_definitions(web_zlib PRIVATE HAVE_UNISTD_H)
add_library(ZLIB::ZLIB ALIAS web_zlib)

# libpng's configuration as its own build makes it by default.
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt
  ${CMAKE_BINARY_DIR}/libpng_config/pnglibconf.h COPYONLY)
add_library(web_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c
  ${png_dir}/pngpread.c ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c
  ${png_dir}/pngrutil.c ${png_dir}/pngset.c ${png_dir}/pngtrans.c ${png_dir}/pngwio.c
  ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(web_png SYSTEM PUBLIC ${png_dir} ${CMAKE_BINARY_DIR}/libpng_config)
# No SIMD paths: WebAssembly has none of the processors libpng knows.
target_compile_definitions(web_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_link_libraries(web_png PUBLIC web_zlib)
add_library(PNG::PNG ALIAS web_png)
