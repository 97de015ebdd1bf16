# Sound for the window and the browser: the OpenAL backend of the engine's audio device.
# Included only when the build is not headless-only; the app then picks it for windowed runs.
kr_layer(kr_platform_openal src/platform/openal)
if(EMSCRIPTEN)
  # The web toolchain's OpenAL plays through Web Audio.
  target_link_libraries(kr_platform_openal PUBLIC kr_engine "-lopenal")
else()
  find_package(OpenAL REQUIRED)
  target_link_libraries(kr_platform_openal PUBLIC kr_engine OpenAL::OpenAL)
endif()
target_compile_definitions(kr_platform_openal PUBLIC KR_WITH_OPENAL=1)
list(APPEND KR_APP_LIBS kr_platform_openal)
