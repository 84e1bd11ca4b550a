# The Windows layout beside campusline.exe: data/app.dll with the manifest that makes "data" a
# private assembly, the Qt plug-ins the program loads, OpenSSL, and exactly the DLLs that
# these import (Qt, QtKeychain, the MinGW runtime), as read from their import tables. Works
# for a native and a cross build alike (no windeployqt).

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

# Qt finds plug-ins in these folders beside the executable: the Windows platform and the
# OpenSSL TLS back-end. That back-end loads OpenSSL when it starts instead of importing it, so
# OpenSSL's DLLs are named here; the DLLs they import follow below.
set(_modules campusline.exe data/$<TARGET_FILE_NAME:app>)
foreach(plugin QWindowsIntegrationPlugin:platforms QTlsBackendOpenSSLPlugin:tls)
    string(REPLACE ":" ";" plugin ${plugin})
    list(GET plugin 0 target)
    list(GET plugin 1 folder)
    install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${target}
        LIBRARY DESTINATION ${CAMPUSLINE_PROGRAM_DIR}/${folder} COMPONENT desktop)
    list(APPEND _modules ${folder}/$<TARGET_FILE_NAME:Qt6::${target}>)
endforeach()
find_file(CAMPUSLINE_OPENSSL_DLL libssl-3-x64.dll PATH_SUFFIXES bin REQUIRED
    DOC "OpenSSL's libssl DLL, which Qt's TLS back-end loads")
install(FILES ${CAMPUSLINE_OPENSSL_DLL} DESTINATION ${CAMPUSLINE_PROGRAM_DIR} COMPONENT desktop)
list(APPEND _modules libssl-3-x64.dll)
get_filename_component(_openssl_dir ${CAMPUSLINE_OPENSSL_DLL} DIRECTORY)

# Windows has no package dependencies: the DLLs that these import are installed beside the
# executable. Where the MinGW runtime DLLs are, the compiler knows.
set(_search_dirs "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
    $<TARGET_FILE_DIR:Qt6Keychain::Qt6Keychain> ${_openssl_dir})
if(MINGW)
    foreach(dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE _dll OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE "${_dll}")
            get_filename_component(_dir "${_dll}" DIRECTORY)
            list(APPEND _search_dirs "${_dir}")
        endif()
    endforeach()
endif()
if(CMAKE_HOST_WIN32)
    file(TO_CMAKE_PATH "$ENV{PATH}" _path_dirs)
    list(APPEND _search_dirs ${_path_dirs})
endif()
set(_root "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CAMPUSLINE_PROGRAM_DIR}")
list(TRANSFORM _modules PREPEND "${_root}/")
install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DPROGRAM_DIR=${_root}\"
            \"-DMODULES=${_modules}\" \"-DSEARCH_DIRS=${_search_dirs}\"
            \"-DOBJDUMP=${CMAKE_OBJDUMP}\" -P \"${CMAKE_CURRENT_SOURCE_DIR}/windows_runtime.cmake\"
        COMMAND_ERROR_IS_FATAL ANY)" COMPONENT desktop)
