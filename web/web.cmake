# The show in a web browser, built by tools/build-web with Debian's emscripten:
# the show's own sources with the front end in web/. DEMO_WEB_DEPS holds
# libogg, libvorbis and KissFFT built for the web (include/, lib/);
# DEMO_WEB_ASSETS the generated assets, packed into stillbloom.data.
set(DEMO_WEB_DEPS "" CACHE PATH "libogg, libvorbis and KissFFT built for the web")
set(DEMO_WEB_ASSETS "" CACHE PATH "the generated assets folder to pack")

add_executable(stillbloom
  web/main.cpp
  web/page.cpp
  web/web_audio_output.cpp
  web/web_canvas.cpp
  ${DEMO_SHOW_SOURCES}
)
set_target_properties(stillbloom PROPERTIES SUFFIX .js)
target_include_directories(stillbloom PRIVATE ${CMAKE_SOURCE_DIR} ${DEMO_WEB_DEPS}/include)
# The JPEG decoder's SSE2 vectors map onto WebAssembly's 128-bit SIMD.
target_compile_options(stillbloom PRIVATE ${DEMO_WARNINGS} -msimd128 -msse2)
target_link_libraries(stillbloom PRIVATE
  ${DEMO_WEB_DEPS}/lib/libvorbisfile.a ${DEMO_WEB_DEPS}/lib/libvorbis.a ${DEMO_WEB_DEPS}/lib/libogg.a
  ${DEMO_WEB_DEPS}/lib/libkissfft-float.a)
# Fixed-function GL through the emulation on WebGL 2; no threads (a
# threaded module needs cross-origin isolation from every server).
target_link_options(stillbloom PRIVATE
  -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/gl_gaps.js" "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/gl_immediate.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/gl_glow.js"
  --preload-file ${DEMO_WEB_ASSETS}@/assets
  "-sEXPORTED_FUNCTIONS=['_main','_webGoTo','_webSeek','_webNextPart','_webSetPaused','_webPaused','_webStepFrame','_webReadScreen','_webPartStartMs','_webPartName','_webAudioPull','_webMusicMs','_webPart','_webSpectrumBand']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']")
set_property(TARGET stillbloom APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/gl_gaps.js;${CMAKE_SOURCE_DIR}/web/gl_immediate.js;${CMAKE_SOURCE_DIR}/web/gl_glow.js")
