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
    # The page's side of the game (web/): the saved game in the browser's storage, the finger, and
    # the canvas, sound and hidden tab; they reach the toolchain's FS, GLFW and OpenAL from inside.
    "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/saves.js" "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/touch.js"
    "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/page-life.js" "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
    "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets")
  set_property(TARGET kr_platform_desktop APPEND PROPERTY INTERFACE_LINK_DEPENDS
               ${CMAKE_CURRENT_SOURCE_DIR}/web/saves.js ${CMAKE_CURRENT_SOURCE_DIR}/web/touch.js
               ${CMAKE_CURRENT_SOURCE_DIR}/web/page-life.js)
  # The download ships the fonts cut down to the characters the game's texts use (about 40 KB for
  # the two, against 1.4 MB whole), made by scripts/subset-fonts.py, which also checks that each
  # character of the texts is still in the cut fonts.
  find_program(KR_PYFTSUBSET pyftsubset)
  find_program(KR_PYTHON3 python3)
  if(KR_PYFTSUBSET AND KR_PYTHON3)
    set(KR_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
    file(GLOB_RECURSE KR_TEXT_DOCUMENTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/config/*.json
         ${CMAKE_CURRENT_SOURCE_DIR}/assets/scenes/*.json ${CMAKE_CURRENT_SOURCE_DIR}/assets/templates/*.json)
    add_custom_command(
      OUTPUT ${KR_WEB_FONTS}/DejaVuSans.ttf ${KR_WEB_FONTS}/DejaVuSans-Bold.ttf
      COMMAND ${KR_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/subset-fonts.py ${CMAKE_CURRENT_SOURCE_DIR}/assets
              ${KR_WEB_FONTS}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/subset-fonts.py ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/DejaVuSans.ttf
              ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/DejaVuSans-Bold.ttf ${KR_TEXT_DOCUMENTS}
      COMMENT "Cutting the fonts down to the game's characters")
    add_custom_target(kr_web_fonts DEPENDS ${KR_WEB_FONTS}/DejaVuSans.ttf ${KR_WEB_FONTS}/DejaVuSans-Bold.ttf)
    add_dependencies(kr_platform_desktop kr_web_fonts)
    set_property(TARGET kr_platform_desktop APPEND PROPERTY INTERFACE_LINK_DEPENDS
                 ${KR_WEB_FONTS}/DejaVuSans.ttf ${KR_WEB_FONTS}/DejaVuSans-Bold.ttf)
    target_link_options(kr_platform_desktop INTERFACE
      "--exclude-file=${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/*.ttf"
      "--preload-file=${KR_WEB_FONTS}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
      "--preload-file=${KR_WEB_FONTS}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
  else()
    message(WARNING "pyftsubset not found (Debian: fonttools): the web build ships the whole fonts")
  endif()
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
