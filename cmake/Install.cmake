# What `cmake --install` puts where, and the Debian package made from it with
# `cpack -G DEB`. Included at the end of the top-level CMakeLists.txt, once
# every target exists.
include(GNUInstallDirs)

set(KOVRA_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(KOVRA_GENERATED_DIR "${PROJECT_BINARY_DIR}/packaging")
set(KOVRA_DATA_DIR "${CMAKE_INSTALL_DATADIR}/kovra")

# ---- Identity ---------------------------------------------------------------
# The AppStream id, and the maintainer the package, its changelog and the
# AppStream file name. The maintainer is a build setting: KOVRA_MAINTAINER,
# or else Debian's DEBFULLNAME and DEBEMAIL, or else the git identity of the
# source tree (its user, or the author of its last commit).
set(KOVRA_APP_ID "io.github.kovra.kovra" CACHE STRING "The AppStream component id (reverse DNS)")
set(KOVRA_MAINTAINER "" CACHE STRING "The package's maintainer, as: Name <address>")
set(kovra_maintainer "${KOVRA_MAINTAINER}")
if(NOT kovra_maintainer AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(kovra_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(NOT kovra_maintainer)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" config user.name WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND "${GIT_EXECUTABLE}" config user.email WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(git_name AND git_email)
      set(kovra_maintainer "${git_name} <${git_email}>")
    else()
      execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 "--format=%an <%ae>"
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                      OUTPUT_VARIABLE kovra_maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
endif()
if(NOT kovra_maintainer MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(STATUS "No maintainer known (set KOVRA_MAINTAINER to \"Name <address>\"): no package can be made")
  set(kovra_maintainer "")
endif()

# The release date is the top changelog entry's, and that entry must be the
# project's version: a version raised without its entry stops here.
file(STRINGS "${KOVRA_PACKAGING_DIR}/changelog" kovra_changelog_top LIMIT_COUNT 1)
if(NOT kovra_changelog_top MATCHES "^kovra \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${kovra_changelog_top}\", not version ${PROJECT_VERSION}")
endif()
file(STRINGS "${KOVRA_PACKAGING_DIR}/changelog" kovra_changelog_dates REGEX "^ -- " LIMIT_COUNT 1)
if(NOT kovra_changelog_dates MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in the top entry's last line")
endif()
set(kovra_day "${CMAKE_MATCH_1}")
set(kovra_year "${CMAKE_MATCH_3}")
set(kovra_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND kovra_months "${CMAKE_MATCH_2}" kovra_month)
math(EXPR kovra_month "${kovra_month} + 1")
if(kovra_month LESS 10)
  set(kovra_month "0${kovra_month}")
endif()
if(kovra_day LESS 10)
  set(kovra_day "0${kovra_day}")
endif()
set(KOVRA_RELEASE_DATE "${kovra_year}-${kovra_month}-${kovra_day}")

# The files that carry the version, the date, the id or the maintainer, and
# the compressed forms Debian installs documentation in. From here on
# KOVRA_MAINTAINER is the maintainer found.
set(KOVRA_MAINTAINER "${kovra_maintainer}")
configure_file("${KOVRA_PACKAGING_DIR}/kovra.1" "${KOVRA_GENERATED_DIR}/kovra.1" @ONLY)
configure_file("${KOVRA_PACKAGING_DIR}/kovra-render.1" "${KOVRA_GENERATED_DIR}/kovra-render.1" @ONLY)
configure_file("${KOVRA_PACKAGING_DIR}/changelog" "${KOVRA_GENERATED_DIR}/changelog" @ONLY)
configure_file("${KOVRA_PACKAGING_DIR}/kovra.metainfo.xml.in"
               "${KOVRA_GENERATED_DIR}/${KOVRA_APP_ID}.metainfo.xml" @ONLY)
set(kovra_compressed "")
foreach(file kovra.1 kovra-render.1 changelog)
  add_custom_command(OUTPUT "${KOVRA_GENERATED_DIR}/${file}.gz"
    COMMAND gzip -n -9 -f -k "${KOVRA_GENERATED_DIR}/${file}"
    DEPENDS "${KOVRA_GENERATED_DIR}/${file}" VERBATIM)
  list(APPEND kovra_compressed "${KOVRA_GENERATED_DIR}/${file}.gz")
endforeach()
add_custom_target(kovra_compressed_docs ALL DEPENDS ${kovra_compressed})

# The program looks for its help document beside itself (the build tree) and
# then here, relative to its own folder, so a moved prefix keeps working.
if(TARGET kovra_platform)
  file(RELATIVE_PATH kovra_help_from_program "/${CMAKE_INSTALL_BINDIR}" "/${KOVRA_DATA_DIR}")
  target_compile_definitions(kovra_platform PRIVATE KOVRA_HELP_FROM_PROGRAM="${kovra_help_from_program}")
endif()

if(TARGET kovra)
  install(TARGETS kovra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS kovra-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/resources/kovra.htm" DESTINATION ${KOVRA_DATA_DIR})

file(GLOB kovra_examples "${PROJECT_SOURCE_DIR}/examples/*.kvf" "${PROJECT_SOURCE_DIR}/examples/*.kvp"
     "${PROJECT_SOURCE_DIR}/examples/README.md")
install(FILES ${kovra_examples} DESTINATION ${KOVRA_DATA_DIR}/examples)

install(FILES "${KOVRA_GENERATED_DIR}/kovra.1.gz" "${KOVRA_GENERATED_DIR}/kovra-render.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The installed README shows no pictures: they are the repository's, not
# installed, so their lines are left out.
file(READ "${PROJECT_SOURCE_DIR}/README.md" kovra_readme)
string(REGEX REPLACE "(^|\n)<(img|br)[^\n]*\n" "\\1" kovra_readme "${kovra_readme}")
file(WRITE "${KOVRA_GENERATED_DIR}/README.md" "${kovra_readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
install(FILES "${KOVRA_GENERATED_DIR}/README.md" "${KOVRA_GENERATED_DIR}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovra)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovra
        RENAME copyright)

if(TARGET kovra)
  install(FILES "${KOVRA_PACKAGING_DIR}/kovra.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${KOVRA_GENERATED_DIR}/${KOVRA_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The two file types. Debian's shared-mime-info and desktop-file-utils
  # update their databases by trigger when files land in these folders, so
  # the package needs no scripts of its own.
  install(FILES "${KOVRA_PACKAGING_DIR}/kovra-mime.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME kovra.xml)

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
    # The files' icons are the program's, under the names of their types.
    foreach(type view palette)
      install(FILES "${icon}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
              RENAME application-x-kovra-${type}.png)
    endforeach()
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
set(CPACK_PACKAGE_CONTACT "${KOVRA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive explorer of escape-time fractals")
set(CPACK_PACKAGE_DESCRIPTION
"Kovra computes 240 x 240 pictures of eight escape-time formulas (Barnsley J1
and M1, Julia, Julia4, Mandelbrot, Manowar, Manowar J, Spider) in 32-bit or
64-bit fixed point or double precision. Zoom by marking a square, step back
and forward through the last ten views, recolour with palettes, colour cycling
and a relief effect, run a slideshow, and save views and palettes. The program
shows the 240 x 320 screen of the handheld it was made for in a window of its
own. kovra-render computes a saved view from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; Qt's window-system plugins (X11 in
# qt6-qpa-plugins, Wayland in qt6-wayland, so a Wayland-only session starts
# it too), the dialog font and the screen's narrow font (DejaVu Sans
# Condensed, in the extra package) are loaded at run time, so they are
# named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_GENERATOR DEB)
include(CPack)
