# The window build: the renderer (src/render, GL ES 2) and the platform that opens the window and
# runs the frame loop — GLFW on the desktop (src/platform/desktop), the web toolchain's emulation of
# GLFW and WebGL 1 in the browser (src/platform/desktop's window and frame, src/platform/web's loop).
# Included by the top CMakeLists unless KR_HEADLESS_ONLY is on; a run without --headless then
# opens the window (KR_HAS_WINDOW reaches the app through kr_platform_desktop).
find_path(KR_STB_INCLUDE_DIR stb/stb_truetype.h DOC "the folder holding stb/ (Debian: libstb-dev)")
if(NOT KR_STB_INCLUDE_DIR)
  message(FATAL_ERROR "stb_truetype.h not found: install libstb-dev, or set KR_STB_INCLUDE_DIR")
endif()

kr_layer(kr_render src/render)
target_link_libraries(kr_render PUBLIC kr_engine)
target_include_directories(kr_render PUBLIC ${KR_STB_INCLUDE_DIR})

if(EMSCRIPTEN)
  file(GLOB_RECURSE KR_WINDOW_SRCS CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/desktop/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/*.cpp)
  list(FILTER KR_WINDOW_SRCS EXCLUDE REGEX ".*/(DesktopLoop|HeadlessGl)\\.cpp$")
  add_library(kr_platform_desktop STATIC ${KR_WINDOW_SRCS})
  target_include_directories(kr_platform_desktop PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(kr_platform_desktop PUBLIC kr_render)
  target_link_options(kr_platform_desktop INTERFACE
    -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets")
else()
  find_package(glfw3 3.3 REQUIRED)
  find_library(KR_GLESV2_LIBRARY GLESv2)
  if(NOT KR_GLESV2_LIBRARY)
    message(FATAL_ERROR "libGLESv2 not found: install libgles-dev (or build with -DKR_HEADLESS_ONLY=ON)")
  endif()
  target_link_libraries(kr_render PUBLIC ${KR_GLESV2_LIBRARY})
  kr_layer(kr_platform_desktop src/platform/desktop)
  target_link_libraries(kr_platform_desktop PUBLIC kr_render glfw)
  # The window-less context of the benchmark and the tests (HeadlessGl), when EGL is there.
  find_library(KR_EGL_LIBRARY EGL)
  if(KR_EGL_LIBRARY)
    target_link_libraries(kr_platform_desktop PUBLIC ${KR_EGL_LIBRARY})
    target_compile_definitions(kr_platform_desktop PRIVATE KR_HAS_EGL=1)
  endif()
endif()
target_compile_definitions(kr_platform_desktop PUBLIC KR_HAS_WINDOW=1)
list(APPEND KR_APP_LIBS kr_platform_desktop)
