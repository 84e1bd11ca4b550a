# Install layout: the executable with a "data" folder beside it that holds the application
# library (its assets are compiled into it as Qt resources).
#   Linux:   lib/campusline/campusline, lib/campusline/data/libapp.so.*, bin/campusline (link),
#            share/applications/<id>.desktop, share/icons/hicolor/<size>/apps/<id>.png
#   Windows: campusline.exe, data/app.dll, data/data.manifest, and the libraries and Qt
#            plug-ins both load beside the executable (install_windows.cmake)
if(WIN32)
    set(CAMPUSLINE_PROGRAM_DIR .)
else()
    set(CAMPUSLINE_PROGRAM_DIR lib/campusline)
endif()
set(CAMPUSLINE_DATA_DIR ${CAMPUSLINE_PROGRAM_DIR}/data)

install(TARGETS campusline RUNTIME DESTINATION ${CAMPUSLINE_PROGRAM_DIR} COMPONENT desktop)
install(TARGETS app
    RUNTIME DESTINATION ${CAMPUSLINE_DATA_DIR} COMPONENT desktop
    LIBRARY DESTINATION ${CAMPUSLINE_DATA_DIR} COMPONENT desktop NAMELINK_SKIP)

if(WIN32)
    include(install_windows.cmake)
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
