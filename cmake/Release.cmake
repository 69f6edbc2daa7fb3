# The release archive: the portable folder as installed, named by the project's version
# (dist/Vrilo3-<version>.zip). `cmake --build build/windows --target release`.
set(VRILO3_RELEASE_DIST "${CMAKE_SOURCE_DIR}/dist" CACHE PATH "Where the portable folder and its release archive go")
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${VRILO3_RELEASE_DIST}
  COMMAND ${CMAKE_COMMAND} -E rm -f Vrilo3-${PROJECT_VERSION}.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf Vrilo3-${PROJECT_VERSION}.zip --format=zip Vrilo3
  WORKING_DIRECTORY ${VRILO3_RELEASE_DIST}
  COMMENT "Release archive Vrilo3-${PROJECT_VERSION}.zip"
  VERBATIM)
add_dependencies(release vrilo3 v3macro v3json v3tsv user_guide)

# The per-user installer of the same folder (dist/Vrilo3-<version>-installer.exe; a name without
# "setup", which Windows would treat as an old installer needing administrator rights).
# `cmake --build build/windows --target installer`.
find_program(VRILO3_MAKENSIS makensis)
if(VRILO3_MAKENSIS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(installer
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/make_installer.py ${VRILO3_RELEASE_DIST}/Vrilo3
            ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/res/images/vrilo3.ico
            ${VRILO3_RELEASE_DIST}/Vrilo3-${PROJECT_VERSION}-installer.exe
    COMMENT "Installer Vrilo3-${PROJECT_VERSION}-installer.exe"
    VERBATIM)
  add_dependencies(installer release)
endif()
