# What `cmake --install` puts where, and the Debian package made from it with
# `cpack -G DEB`. Included at the end of the top-level CMakeLists.txt, once
# every target exists.
include(GNUInstallDirs)

set(KOVRA_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(KOVRA_DATA_DIR "${CMAKE_INSTALL_DATADIR}/kovra")

# The program looks for its help document beside itself (the build tree) and
# then here, relative to its own folder, so a moved prefix keeps working.
if(TARGET kovra_platform_qt)
  file(RELATIVE_PATH kovra_help_from_program "/${CMAKE_INSTALL_BINDIR}" "/${KOVRA_DATA_DIR}")
  target_compile_definitions(kovra_platform_qt PRIVATE KOVRA_HELP_FROM_PROGRAM="${kovra_help_from_program}")
endif()

if(TARGET kovra)
  install(TARGETS kovra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS kovra-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/resources/kovra.htm" DESTINATION ${KOVRA_DATA_DIR})

file(GLOB kovra_examples "${PROJECT_SOURCE_DIR}/examples/*.kvf" "${PROJECT_SOURCE_DIR}/examples/*.kvp"
     "${PROJECT_SOURCE_DIR}/examples/README.md")
install(FILES ${kovra_examples} DESTINATION ${KOVRA_DATA_DIR}/examples)

install(FILES "${KOVRA_PACKAGING_DIR}/kovra.1" "${KOVRA_PACKAGING_DIR}/kovra-render.1"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovra)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovra
        RENAME copyright)

if(TARGET kovra)
  install(FILES "${KOVRA_PACKAGING_DIR}/kovra.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${KOVRA_PACKAGING_DIR}/org.example.kovra.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The theme icons are the program's own icon scaled up by whole factors,
  # written at build time from the same pictures the window uses.
  add_executable(kovra-make-icon "${KOVRA_PACKAGING_DIR}/make_icon.cpp")
  target_include_directories(kovra-make-icon PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(kovra-make-icon PRIVATE Qt6::Gui)
  set(kovra_icons "")
  foreach(size 16 32 48 64 128 256)
    set(icon "${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/kovra.png")
    add_custom_command(OUTPUT "${icon}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps"
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:kovra-make-icon> ${size} "${icon}"
      DEPENDS kovra-make-icon VERBATIM)
    list(APPEND kovra_icons "${icon}")
    install(FILES "${icon}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(kovra_icons ALL DEPENDS ${kovra_icons})
endif()

# For the install check (scripts/install-check.sh): the help lookup run from
# an installed program's folder. Not installed.
if(TARGET kovra_platform_qt AND KOVRA_BUILD_TESTS)
  add_executable(kovra-help-lookup "${PROJECT_SOURCE_DIR}/tests/install/help_lookup.cpp")
  target_link_libraries(kovra-help-lookup PRIVATE kovra_platform_qt)
endif()

# The Debian package: `cpack -G DEB` in the build folder (./package.sh).
set(CPACK_PACKAGE_NAME kovra)
set(CPACK_PACKAGE_VENDOR "The Kovra developers")
set(CPACK_PACKAGE_CONTACT "The Kovra developers <feedback@kovra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive explorer of escape-time fractals")
set(CPACK_PACKAGE_DESCRIPTION
"Kovra computes 240 x 240 pictures of eight escape-time formulas (Barnsley J1
and M1, Julia, Julia4, Mandelbrot, Manowar, Manowar J, Spider) in 32-bit or
64-bit fixed point or double precision. Zoom by marking a square, step back
and forward through the last ten views, recolour with palettes, colour cycling
and a relief effect, run a slideshow, and save views and palettes. The program
shows the 240 x 320 screen of the handheld it was made for in a window of its
own. kovra-render computes a saved view from the command line.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://git.example.org/kovra/kovra")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; Qt's window-system plugins, the
# dialog font and the screen's narrow font (DejaVu Sans Condensed, in the
# extra package) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_GENERATOR DEB)
include(CPack)
