# The browser build (Emscripten): where the libraries built by scripts/web.sh live, and the flags
# every target of ours compiles and links with there. Included by the top-level CMakeLists only
# when the toolchain is Emscripten.
set(TW_WEB_PREFIX "$ENV{TW_WEB_PREFIX}" CACHE PATH "Libraries built for the browser (scripts/web.sh)")
if(NOT TW_WEB_PREFIX OR NOT EXISTS "${TW_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TW_WEB_PREFIX ('${TW_WEB_PREFIX}') holds no libraries: build them with scripts/web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TW_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TW_WEB_PREFIX}")
# Emscripten's own sysroot carries an SDL2 package that fetches SDL from the internet; ours wins.
set(SDL2_DIR "${TW_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built by scripts/web.sh" FORCE)
# pkg-config must see only the browser's .pc files, never the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} "${TW_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests, benchmarks, tools and packages are the desktop's business.
set(TW_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TW_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# libc++ 13's gaps (coroutines in std, bit_cast, floating to_chars), and exceptions on, so a
# bad settings file is reported instead of aborting the page.
target_compile_options(tw_options INTERFACE -fwasm-exceptions -Wno-deprecated-experimental-coroutine
                                            "SHELL:-include ${CMAKE_SOURCE_DIR}/runtime/core/compat/libcxx13.h")
target_include_directories(tw_options SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/runtime/core/compat/std)
target_link_options(tw_options INTERFACE -fwasm-exceptions)

# Emscripten's own GL and OpenAL (WebGL2, WebAudio) stand where the desktop's libraries do.
add_library(tw_web_gl INTERFACE)
target_link_options(tw_web_gl INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
add_library(OpenGL::GL ALIAS tw_web_gl)
add_library(tw_web_openal INTERFACE)
target_link_options(tw_web_openal INTERFACE -lopenal)
add_library(OpenAL::OpenAL ALIAS tw_web_openal)
