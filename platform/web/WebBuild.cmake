# The browser build (emcmake cmake -DZB_WEB_LIBS=<prefix>), included by the top-level CMakeLists.txt.
# ZB_WEB_LIBS is the prefix that tools/web/build-libs.sh printed: static SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf, freetype, libogg and libvorbis built with emscripten.
set(ZB_WEB_LIBS "" CACHE PATH "The emscripten SDL libraries (tools/web/build-libs.sh prints the folder)")
set(ZB_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
if(NOT EXISTS "${ZB_WEB_LIBS}/lib/libSDL2.a" OR NOT EXISTS "${ZB_WEB_LIBS}/lib/libvorbisfile.a")
    message(FATAL_ERROR "no SDL libraries for the web at '${ZB_WEB_LIBS}' (run tools/web/build-libs.sh)")
endif()

# The coroutine names come through a small header; the page's JavaScript inside the backend names its
# arguments $0, $1.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/include")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${ZB_WEB_LIBS}/include/SDL2" "${ZB_WEB_LIBS}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
    "${ZB_WEB_LIBS}/lib/libSDL2_ttf.a" "${ZB_WEB_LIBS}/lib/libfreetype.a" "${ZB_WEB_LIBS}/lib/libSDL2_image.a"
    "${ZB_WEB_LIBS}/lib/libSDL2_mixer.a" "${ZB_WEB_LIBS}/lib/libSDL2.a")

add_library(PkgConfig::VORBISFILE INTERFACE IMPORTED)
target_include_directories(PkgConfig::VORBISFILE SYSTEM INTERFACE "${ZB_WEB_LIBS}/include")
target_link_libraries(PkgConfig::VORBISFILE INTERFACE
    "${ZB_WEB_LIBS}/lib/libvorbisfile.a" "${ZB_WEB_LIBS}/lib/libvorbis.a" "${ZB_WEB_LIBS}/lib/libogg.a")

# nlohmann's JSON is header-only: the system's copy, seen through a folder of its own so that no other
# system header reaches the browser build.
set(zb_json_include "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${zb_json_include}")
file(CREATE_LINK /usr/include/nlohmann "${zb_json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${zb_json_include}")

# The program as the page loads it, and the page around it: index.html, the content packages, the web app
# manifest, its icons and the service worker, all in ZB_WEB_OUT.
function(zb_web_page target)
    set(page "${CMAKE_SOURCE_DIR}/platform/web/page")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZB_WEB_OUT}" SUFFIX ".js")
    target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
    target_link_options(${target} PRIVATE
        # SDL's sound and timers call these; without them the page throws at start. The list is in a file
        # because make would eat the dollars.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-functions.json"
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -lidbfs.js
        "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
        "-sEXPORTED_FUNCTIONS=['_main','_zb_page_describe','_zb_page_back','_zb_page_storage_failed','_zb_page_voices_loaded','_zb_page_pictures_loaded','_zb_page_pref','_zb_page_check_picture','_zb_page_melody_failed']"
        "--pre-js=${page}/pre.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/pre.js")
    add_custom_target(web_page ALL
        COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/web/package_page.py"
                --resources "${ZB_RESOURCES_DIR}" --page "${page}" --out "${ZB_WEB_OUT}"
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        USES_TERMINAL)
    add_dependencies(web_page ${target})
    if(TARGET content)
        add_dependencies(web_page content)
    endif()
endfunction()
