# The Debian package stillbloom_VERSION_ARCH.deb (tools/package makes it): the program
# as the command stillbloom with its assets, a menu entry with the lotus emblem as its
# icon, a manual page made from its own --help text, and a copyright file.

set(DEMO_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
# Installing (and so packaging) takes what is built instead of building the tests
# and benchmarks first; tools/package builds what the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(DEMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${DEMO_COMMAND})

install(PROGRAMS $<TARGET_FILE:demo> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${DEMO_COMMAND})
# install(PROGRAMS) does not strip; `cmake --install --strip` and the package ask for it.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${DEMO_COMMAND}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(DIRECTORY ${DEMO_ASSETS_DIR}/ DESTINATION ${DEMO_INSTALL_ASSETS_DIR})
install(FILES packaging/${DEMO_COMMAND}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/copyright DESTINATION ${DEMO_DOC_DIR})

# The icon at the sizes menus, docks and launchers ask for, drawn by the asset tool.
set(DEMO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(DEMO_ICONS)
foreach(size IN LISTS DEMO_ICON_SIZES)
  set(icon_dir ${DEMO_PACKAGE_DIR}/icons/${size}x${size}/apps)
  add_custom_command(
    OUTPUT ${icon_dir}/${DEMO_COMMAND}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND demo-assets icon ${size} ${icon_dir}/${DEMO_COMMAND}.png
    DEPENDS demo-assets
    VERBATIM)
  list(APPEND DEMO_ICONS ${icon_dir}/${DEMO_COMMAND}.png)
endforeach()
install(DIRECTORY ${DEMO_PACKAGE_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Debian wants a changelog in every package; it carries the project's version and the
# day the package is made (SOURCE_DATE_EPOCH fixes it for a reproducible build).
string(TIMESTAMP DEMO_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(DEMO_MAINTAINER "STILLBLOOM developers <stillbloom@example.org>")
configure_file(packaging/changelog.in ${DEMO_PACKAGE_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${DEMO_PACKAGE_DIR}/changelog.gz
  COMMAND gzip -9nkf ${DEMO_PACKAGE_DIR}/changelog
  DEPENDS ${DEMO_PACKAGE_DIR}/changelog
  VERBATIM)
install(FILES ${DEMO_PACKAGE_DIR}/changelog.gz DESTINATION ${DEMO_DOC_DIR})

# The manual page is the program's --help text, run under the installed name
# (found on the PATH, so that the page names the command, not the build's
# folder), with the README's exit statuses.
find_program(HELP2MAN help2man)
set(DEMO_MANUAL)
if(HELP2MAN)
  set(DEMO_MANUAL ${DEMO_PACKAGE_DIR}/${DEMO_COMMAND}.6.gz)
  set(manual_include ${DEMO_PACKAGE_DIR}/${DEMO_COMMAND}.h2m)
  add_custom_command(
    OUTPUT ${DEMO_MANUAL}
    COMMAND ${CMAKE_COMMAND} -DINCLUDE=${CMAKE_SOURCE_DIR}/packaging/${DEMO_COMMAND}.h2m
            -DREADME=${CMAKE_SOURCE_DIR}/README.md -DOUTPUT=${manual_include}
            -P ${CMAKE_SOURCE_DIR}/packaging/manual_include.cmake
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:demo> ${DEMO_PACKAGE_DIR}/${DEMO_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DEMO_COMMAND_NAME "PATH=${DEMO_PACKAGE_DIR}:$ENV{PATH}"
            ${HELP2MAN} --section=6 --no-info
            "--name=a real-time show of seven scenes played to its own music"
            --include=${manual_include} --output=${DEMO_PACKAGE_DIR}/${DEMO_COMMAND}.6 ${DEMO_COMMAND}
    COMMAND gzip -9nkf ${DEMO_PACKAGE_DIR}/${DEMO_COMMAND}.6
    DEPENDS demo packaging/${DEMO_COMMAND}.h2m packaging/manual_include.cmake README.md
    VERBATIM)
  install(FILES ${DEMO_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found (Debian: help2man): the package will have no manual page")
endif()
add_custom_target(demo_package_files ALL DEPENDS ${DEMO_ICONS} ${DEMO_PACKAGE_DIR}/changelog.gz ${DEMO_MANUAL})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DEMO_COMMAND})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audio-visual show played to its own music")
set(CPACK_PACKAGE_DESCRIPTION
  "STILLBLOOM is a full-screen OpenGL animation of a little over two minutes:\n"
  "seven scenes, from a lotus logo through winding ribbons, popping balls and a\n"
  "breaking tile wall to a particle fountain, all driven by the clock of its own\n"
  "generated music. It also renders itself into a video or a screenshot without\n"
  "a window or sound card.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${DEMO_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not games: Debian's games live in /usr/games, which root's PATH lacks, and the
# command must start by its name everywhere. The menu entry says the same
# (AudioVideo;Video: the desktop's Sound & Video).
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL.so.1 itself for the window's GL context, out of dpkg-shlibdeps' sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
# Only --video needs ffmpeg.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
