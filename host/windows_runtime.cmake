# Install-time step of the Windows layout: copies into PROGRAM_DIR every DLL that MODULES (the
# installed executable, library and plug-ins) import, directly or through one another, and
# that is found in SEARCH_DIRS (Qt, QtKeychain, the MinGW runtime). An import found in none
# of them belongs to the system. Names are matched regardless of case, as Windows does; this
# is also why CMake's runtime dependency sets, which look for lower-cased names, do not serve
# a cross build on a case-sensitive file system.
#   cmake -DPROGRAM_DIR=... -DMODULES=... -DSEARCH_DIRS=... -DOBJDUMP=... -P windows_runtime.cmake
cmake_minimum_required(VERSION 3.25)

foreach(dir IN LISTS SEARCH_DIRS)
    file(GLOB dlls "${dir}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" key)
        if(NOT DEFINED found_${key})
            set(found_${key} "${dll}")
        endif()
    endforeach()
endforeach()

set(queue ${MODULES})
set(copied)
while(queue)
    list(POP_FRONT queue module)
    execute_process(COMMAND ${OBJDUMP} -p "${module}" OUTPUT_VARIABLE dump
        RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The imports of ${module} cannot be read with ${OBJDUMP}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: *" "" name "${import}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" key)
        if(DEFINED found_${key} AND NOT key IN_LIST copied)
            list(APPEND copied ${key})
            file(INSTALL "${found_${key}}" DESTINATION "${PROGRAM_DIR}")
            list(APPEND queue "${found_${key}}")
        endif()
    endforeach()
endwhile()
