# The browser build (Emscripten): the same engine, framework and game, with engine/platform/web
# in place of the SDL window, libcurl and OpenSSL. Only what the game needs builds by default:
# no tools, test suite or benchmarks (the browser test's programs and the render benchmark are
# built on request). UNJAM_WEB_DEPS is the folder with the pinned npm packages (node_modules)
# that bring SQLite's amalgamation and the cipher library; UNJAM_WEB_SOUNDS the generated sound
# set (unjam-soundsynth's output from a native build), packed with the assets.

set(UNJAM_WEB_DEPS "${PROJECT_SOURCE_DIR}/node_modules" CACHE PATH "Pinned npm packages")
set(UNJAM_WEB_SOUNDS "" CACHE PATH "The generated sound set to pack with the assets")
enable_language(C)  # SQLite
set(web ${PROJECT_SOURCE_DIR}/engine/platform/web)

# clang 14's libc++ has coroutines only as std::experimental; the compat header names them
# where C++20 puts them.
add_compile_options(-isystem ${web}/compat -Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

# Header-only Debian packages, seen without the rest of /usr/include.
set(web_include ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${web_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json_web INTERFACE)
target_include_directories(nlohmann_json_web SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_web)

# SQLite from its amalgamation, as the npm package pinned in package-lock.json ships it.
set(sqlite_dir ${UNJAM_WEB_DEPS}/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${sqlite_dir}/sqlite3.c)
  message(FATAL_ERROR "No SQLite amalgamation at ${sqlite_dir}: run npm ci first")
endif()
add_library(sqlite3_web STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(sqlite3_web SYSTEM PUBLIC ${sqlite_dir})
target_compile_definitions(sqlite3_web PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
add_library(SQLite::SQLite3 ALIAS sqlite3_web)

# One thread in the browser: the engine's thread library is nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)
set(E ${PROJECT_SOURCE_DIR}/engine)
add_subdirectory(engine)
# The renderer without its offscreen EGL frames (and the desktop's SDL_ttf fonts), the window
# event hand-over and frame-time clamp shared with the desktop, then the browser's own part.
file(GLOB UNJAM_SOURCES ${E}/platform/gl/*.cpp)
list(REMOVE_ITEM UNJAM_SOURCES ${E}/platform/gl/OffscreenContext.cpp
     ${E}/platform/gl/Screenshot.cpp ${E}/platform/gl/FontFace.cpp)
file(GLOB web_sources ${web}/*.cpp)
list(APPEND UNJAM_SOURCES ${web_sources} ${E}/platform/sdl/DesktopEvent.cpp
     ${E}/platform/sdl/WindowMetrics.cpp
     ${E}/platform/sdl/FrameTiming.cpp)
unjam_library(engine_platform_web engine_platform)
target_include_directories(engine_platform_web SYSTEM PRIVATE ${web_include})
# The browser's fetch, OpenAL and IndexedDB, for every program that links the platform.
target_link_options(engine_platform_web INTERFACE -sFETCH=1 -lopenal -lidbfs.js)
add_library(unjam_engine INTERFACE)
target_link_libraries(unjam_engine INTERFACE engine_platform engine_platform_web
                      nlohmann_json::nlohmann_json)

add_subdirectory(framework)
add_subdirectory(game)

# The page: index.html, the wasm with its loader, the packed assets, the cipher library.
set(UNJAM_SOURCES ${PROJECT_SOURCE_DIR}/app/DesktopGame.cpp ${PROJECT_SOURCE_DIR}/app/LevelSession.cpp
    ${PROJECT_SOURCE_DIR}/app/SessionManagers.cpp)
unjam_library(unjam_app_web unjam_game)
# The packed assets: assets/ as shipped, with the sound set under sounds/.
set(packed ${CMAKE_BINARY_DIR}/packed)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(copy_sounds)
if(UNJAM_WEB_SOUNDS)
  file(GLOB sound_files CONFIGURE_DEPENDS ${UNJAM_WEB_SOUNDS}/*.wav)
  set(copy_sounds COMMAND ${CMAKE_COMMAND} -E copy ${sound_files} ${packed}/assets/sounds)
endif()
add_custom_command(
  OUTPUT ${packed}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${packed}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${packed}/assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packed}/assets/sounds
  ${copy_sounds}
  COMMAND ${CMAKE_COMMAND} -E touch ${packed}/assets.stamp
  DEPENDS ${asset_files} ${sound_files}
  COMMENT "Gathering the assets to pack"
  VERBATIM)
add_custom_target(unjam_packed_assets DEPENDS ${packed}/assets.stamp)

add_executable(unjam ${PROJECT_SOURCE_DIR}/app/web/WebMain.cpp)
add_dependencies(unjam unjam_packed_assets)
target_link_libraries(unjam PRIVATE unjam_app_web unjam_warnings)
target_compile_definitions(unjam PRIVATE UNJAM_VERSION="${PROJECT_VERSION}")
set_target_properties(unjam PROPERTIES OUTPUT_NAME unjam SUFFIX .js)
target_link_options(unjam PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  --pre-js ${web}/page/unjam-pre.js
  "--preload-file=${packed}/assets@/assets")
set_property(TARGET unjam APPEND PROPERTY LINK_DEPENDS ${packed}/assets.stamp)
set_property(TARGET unjam APPEND PROPERTY LINK_DEPENDS ${web}/page/unjam-pre.js)
foreach(file index.html unjam-page.js unjam-sw.js)
  configure_file(${web}/page/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
# crypto-js's parts the cipher uses, as one script.
set(cryptojs_bundle ${CMAKE_BINARY_DIR}/crypto-js.js)
file(WRITE ${cryptojs_bundle} "")
foreach(part core enc-base64 md5 cipher-core aes pad-nopadding)
  set(part_file ${UNJAM_WEB_DEPS}/crypto-js/${part}.js)
  file(READ ${part_file} text)
  file(APPEND ${cryptojs_bundle} "${text}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part_file})
endforeach()

# The shared cipher vectors on crypto-js, for the browser test (tests/cipher.html); built on
# request (./unjam.sh test), never part of the page.
add_executable(unjam_cipher_vectors EXCLUDE_FROM_ALL
               ${PROJECT_SOURCE_DIR}/tests/web/CipherVectorsMain.cpp)
target_include_directories(unjam_cipher_vectors PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(unjam_cipher_vectors PRIVATE unjam_framework unjam_warnings)
set_target_properties(unjam_cipher_vectors PROPERTIES OUTPUT_NAME cipher-vectors SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
set(vectors ${PROJECT_SOURCE_DIR}/tests/fixtures/cipher_vectors.json)
target_link_options(unjam_cipher_vectors PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=1
                    "--embed-file=${vectors}@/cipher_vectors.json")
set_property(TARGET unjam_cipher_vectors APPEND PROPERTY LINK_DEPENDS ${vectors})
configure_file(${PROJECT_SOURCE_DIR}/tests/web/cipher.html ${CMAKE_BINARY_DIR}/tests/cipher.html
               COPYONLY)

# Web requests through the page's fetch, for the browser test (tests/fetch.html).
add_executable(unjam_fetch_check EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/web/FetchCheckMain.cpp)
target_link_libraries(unjam_fetch_check PRIVATE unjam_engine unjam_warnings)
set_target_properties(unjam_fetch_check PROPERTIES OUTPUT_NAME fetch-check SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_options(unjam_fetch_check PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=1)
configure_file(${PROJECT_SOURCE_DIR}/tests/web/fetch.html ${CMAKE_BINARY_DIR}/tests/fetch.html
               COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/tools/web/program-page.js
               ${CMAKE_BINARY_DIR}/program-page.js COPYONLY)

# BM_RenderBusyBoard in the browser (./unjam.sh web-bench); built on request.
add_executable(unjam_render_bench EXCLUDE_FROM_ALL
               ${PROJECT_SOURCE_DIR}/bench/web/RenderBenchWeb.cpp
               ${PROJECT_SOURCE_DIR}/bench/BenchMaps.cpp ${PROJECT_SOURCE_DIR}/bench/BenchScreens.cpp
               ${PROJECT_SOURCE_DIR}/app/BoardSession.cpp)
target_link_libraries(unjam_render_bench PRIVATE unjam_app_web unjam_warnings)
set_target_properties(unjam_render_bench PROPERTIES OUTPUT_NAME render-bench SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_options(unjam_render_bench PRIVATE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2
                    -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
                    -sEXIT_RUNTIME=1 "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets")
configure_file(${PROJECT_SOURCE_DIR}/bench/web/render-bench.html
               ${CMAKE_BINARY_DIR}/bench/render-bench.html COPYONLY)
