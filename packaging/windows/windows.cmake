# The program for 64-bit Windows, cross-compiled by tools/build-windows with
# mingw-w64: the show and its front end in one stillbloom.exe that needs only
# the DLLs every Windows has. DEMO_WINDOWS_DEPS holds SDL2, libogg, libvorbis,
# KissFFT and libpng built for Windows (include/, lib/); DEMO_WINDOWS_ICON the
# lotus icon (.ico).
set(DEMO_WINDOWS_DEPS "" CACHE PATH "SDL2, libogg, libvorbis, KissFFT and libpng built for Windows")
set(DEMO_WINDOWS_ICON "" CACHE FILEPATH "the program's icon")

configure_file(packaging/windows/stillbloom.rc.in ${CMAKE_BINARY_DIR}/stillbloom.rc @ONLY)
add_executable(stillbloom WIN32 app/main.cpp ${DEMO_APP_SOURCES} ${DEMO_SHOW_SOURCES} ${CMAKE_BINARY_DIR}/stillbloom.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/stillbloom.rc APPEND PROPERTY OBJECT_DEPENDS ${DEMO_WINDOWS_ICON})
target_include_directories(stillbloom PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(stillbloom SYSTEM PRIVATE ${DEMO_WINDOWS_DEPS}/include ${DEMO_WINDOWS_DEPS}/include/SDL2)
target_compile_options(stillbloom PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${DEMO_WARNINGS}>)
# GL/gl.h takes what it needs from <windows.h> unless these are given; with
# them the show's code never sees that header's macros (near, far, min, max).
# Each is spelt as <windows.h> spells it, so the files that do include it agree.
target_compile_definitions(stillbloom PRIVATE
  DEMO_VERSION="${PROJECT_VERSION}" kiss_fft_scalar=float SDL_MAIN_HANDLED NOMINMAX WIN32_LEAN_AND_MEAN
  WINAPI=__stdcall CALLBACK=__stdcall "DECLSPEC_IMPORT=__declspec (dllimport)" APIENTRY=WINAPI
  WINGDIAPI=DECLSPEC_IMPORT)
# Everything static, the C and C++ runtimes' own parts included.
target_link_libraries(stillbloom PRIVATE
  ${DEMO_WINDOWS_DEPS}/lib/libSDL2.a
  ${DEMO_WINDOWS_DEPS}/lib/libvorbisfile.a ${DEMO_WINDOWS_DEPS}/lib/libvorbis.a ${DEMO_WINDOWS_DEPS}/lib/libogg.a
  ${DEMO_WINDOWS_DEPS}/lib/libkissfft-float.a ${DEMO_WINDOWS_DEPS}/lib/libpng16.a z
  opengl32 glu32 shell32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi)
target_link_options(stillbloom PRIVATE -static -s)
