# The browser build's libraries: built by scripts/build-web-deps into CD_WEB_PREFIX, each
# made an imported target under the name the native build's find_package gives it.
set(CD_WEB_PREFIX "$ENV{HOME}/.cache/castledash/web/prefix" CACHE PATH "Where scripts/build-web-deps installed")
if(NOT EXISTS "${CD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${CD_WEB_PREFIX}: run scripts/build-web-deps")
endif()

function(cd_web_lib target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${CD_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${CD_WEB_PREFIX}/include;${CD_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

cd_web_lib(SDL2::SDL2 libSDL2.a)
cd_web_lib(freetype_web libfreetype.a)
cd_web_lib(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
cd_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
cd_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 freetype_web)
cd_web_lib(box2d::box2d libbox2d.a)
cd_web_lib(SQLite::SQLite3 libsqlite3.a)
cd_web_lib(GIF::GIF libgif.a)

# Header-only libraries come from the system, without the rest of /usr/include.
set(CD_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
foreach(h nlohmann CLI)
  if(NOT EXISTS "${CD_WEB_HEADERS}/${h}")
    file(COPY "/usr/include/${h}" DESTINATION "${CD_WEB_HEADERS}")
  endif()
endforeach()
foreach(t nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${t} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CD_WEB_HEADERS}")
endforeach()

# The page has no libcurl (fetch instead) and no threads.
foreach(t CURL::libcurl Threads::Threads)
  add_library(${t} INTERFACE IMPORTED GLOBAL)
endforeach()

# Our code throws and catches; the run loop sleeps between animation frames (asyncify).
add_compile_options(-fexceptions)
# asyncify cannot take wasm tail calls, so nested sequences hand over by plain calls.
add_compile_definitions(CD_NO_TAIL_CALLS)
# -O3 makes the link (asyncify, binaryen) much slower for little gain in the page.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# Our archives are linked whole (see cd_module); wasm-ld takes the GNU flags.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()

# C++20 coroutines through the toolchain's experimental header (see web-include/coroutine).
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
