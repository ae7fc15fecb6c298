# Installing like a desktop program: the two programs in bin/, the manual page of voyagotool made
# from its own usage text, and with the windows the desktop entry, the chart file type, the icon
# (drawn by the program's own logo code) and the help and samples under share/.
# `cpack -G DEB` packs the same tree as a Debian package.
include(GNUInstallDirs)

install(TARGETS voyagotool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(voyago_manpage ${CMAKE_BINARY_DIR}/voyagotool.1)
add_custom_command(
  OUTPUT ${voyago_manpage}
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:voyagotool> -DOUT=${voyago_manpage}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
  DEPENDS voyagotool ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
  COMMENT "Writing the voyagotool manual page from its usage text")
add_custom_target(voyagotool_manpage ALL DEPENDS ${voyago_manpage})
install(FILES ${voyago_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(VOYAGO_GUI)
  install(TARGETS voyago RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Where the program looks for it: ../lib/voyago/ from its own folder.
  install(TARGETS voyago_gdal LIBRARY DESTINATION lib/voyago)

  set(packaging ${CMAKE_SOURCE_DIR}/packaging)
  install(FILES ${packaging}/voyago.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging}/voyago-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME voyago.xml)
  install(FILES ${packaging}/voyago.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  add_executable(voyago_icon ${packaging}/render_icon.cpp)
  target_link_libraries(voyago_icon PRIVATE voyago_widgets)
  set(icon_files)
  foreach(size 32 48 64 128 256)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/voyago.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:voyago_icon> ${size}
              ${icon}
      DEPENDS voyago_icon
      COMMENT "Drawing the ${size} pixel icon")
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(voyago_icons ALL DEPENDS ${icon_files})

  install(DIRECTORY ${CMAKE_SOURCE_DIR}/ui/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/voyago/help)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/voyago/samples)
endif()

set(CPACK_PACKAGE_NAME voyago)
set(CPACK_PACKAGE_VENDOR "VOYAGO")
set(CPACK_PACKAGE_CONTACT "VOYAGO developers <voyago@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Navigation for small vessels on a desktop computer")
set(CPACK_PACKAGE_DESCRIPTION
    "VOYAGO reads NMEA 0183 from a GPS receiver and shows the fix on calibrated charts, with\n"
    "waypoints, routes, a go-to window, an anchor watch, tracks and a position log.\n"
    "voyagotool runs recorded NMEA through the same decoders and prints JSON lines.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies are the runtime packages of the libraries the programs link (Qt, the C++
# library), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

find_program(VOYAGO_DPKG_DEB dpkg-deb)
if(VOYAGO_GUI AND VOYAGO_DPKG_DEB)
  add_test(NAME DebianPackage
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/debian_package_test.sh
                   ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR})
  set_tests_properties(DebianPackage PROPERTIES TIMEOUT 300)
endif()
