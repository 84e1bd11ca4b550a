# Install layout: the executable with a "data" folder beside it that holds the application
# library (its assets are compiled into it as Qt resources).
#   Linux:   lib/campusline/campusline, lib/campusline/data/libapp.so.*, bin/campusline (link),
#            share/applications/<id>.desktop, share/icons/hicolor/<size>/apps/<id>.png
#   Windows: campusline.exe, data/app.dll, data/data.manifest, Qt deployed beside the executable
if(WIN32)
    set(CAMPUSLINE_PROGRAM_DIR .)
else()
    set(CAMPUSLINE_PROGRAM_DIR lib/campusline)
endif()
set(CAMPUSLINE_DATA_DIR ${CAMPUSLINE_PROGRAM_DIR}/data)

if(WIN32)
    # Windows has no package dependencies: the libraries both need are installed beside them.
    set(_runtime_set RUNTIME_DEPENDENCY_SET campusline_runtime)
endif()
install(TARGETS campusline ${_runtime_set}
    RUNTIME DESTINATION ${CAMPUSLINE_PROGRAM_DIR} COMPONENT desktop)
install(TARGETS app ${_runtime_set}
    RUNTIME DESTINATION ${CAMPUSLINE_DATA_DIR} COMPONENT desktop
    LIBRARY DESTINATION ${CAMPUSLINE_DATA_DIR} COMPONENT desktop NAMELINK_SKIP)

if(WIN32)
    # The executable's manifest names "data" as a private assembly; this is its manifest.
    set(CAMPUSLINE_DATA_LIBRARY "$<TARGET_FILE_NAME:app>")
    configure_file(resources/data.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/resources/data.manifest.in @ONLY)
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/resources/data/data.manifest
        INPUT ${CMAKE_CURRENT_BINARY_DIR}/resources/data.manifest.in)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/resources/data/data.manifest
        DESTINATION ${CAMPUSLINE_DATA_DIR} COMPONENT desktop)
    # The same layout in the build tree, so the built program starts where it was built.
    add_custom_command(TARGET campusline POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:campusline>/data
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:app>
                ${CMAKE_CURRENT_BINARY_DIR}/resources/data/data.manifest
                $<TARGET_FILE_DIR:campusline>/data
        VERBATIM)

    # Qt's libraries and plug-ins beside the executable, including those only the application
    # library needs (network, TLS).
    find_program(CAMPUSLINE_WINDEPLOYQT windeployqt REQUIRED
        HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
    install(CODE "
        execute_process(COMMAND \"${CAMPUSLINE_WINDEPLOYQT}\" --no-translations
            --dir \"\${CMAKE_INSTALL_PREFIX}\"
            \"\${CMAKE_INSTALL_PREFIX}/campusline.exe\"
            \"\${CMAKE_INSTALL_PREFIX}/data/$<TARGET_FILE_NAME:app>\"
            COMMAND_ERROR_IS_FATAL ANY)" COMPONENT desktop)
    install(RUNTIME_DEPENDENCY_SET campusline_runtime
        DESTINATION ${CAMPUSLINE_PROGRAM_DIR}
        PRE_EXCLUDE_REGEXES "api-ms-.*" "ext-ms-.*" "^(lib)?app\\.dll$"
        POST_EXCLUDE_REGEXES ".*[Ss][Yy][Ss][Tt][Ee][Mm]32/.*\\.dll"
        DIRECTORIES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" $ENV{PATH}
        COMPONENT desktop)
else()
    set_target_properties(campusline PROPERTIES INSTALL_RPATH "$ORIGIN/data")
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
        file(CREATE_LINK ../${CAMPUSLINE_PROGRAM_DIR}/campusline
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/campusline\" SYMBOLIC)" COMPONENT desktop)
    install(FILES resources/${CAMPUSLINE_APPLICATION_ID}.desktop
        DESTINATION share/applications COMPONENT desktop)
    foreach(size ${CAMPUSLINE_ICON_SIZES})
        install(FILES ${CAMPUSLINE_ICON_DIR}/png/${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${CAMPUSLINE_APPLICATION_ID}.png COMPONENT desktop)
    endforeach()
endif()
