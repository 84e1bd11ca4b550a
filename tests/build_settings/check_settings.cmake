# Runs one configure per case: the arguments given, and either the refusal it must print or the
# lines the generated settings header must hold. The builder's home appears in no header.

set(_home "$ENV{HOME}")

# configure_case(NAME <name> ARGS <-D...> [REFUSAL <text>] [HEADER <line>...])
function(configure_case)
    cmake_parse_arguments(C "" "NAME;REFUSAL" "ARGS;HEADER" ${ARGN})
    set(build ${WORK_DIR}/${C_NAME})
    file(REMOVE_RECURSE ${build})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                -DCAMPUSLINE_BUILD_TESTS=OFF -DCAMPUSLINE_BUILD_HOST=OFF
                -DCAMPUSLINE_BUILD_DEVSERVICE=OFF ${C_ARGS}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(C_REFUSAL)
        string(FIND "${output}" "${C_REFUSAL}" at)
        if(result EQUAL 0 OR at EQUAL -1)
            message(FATAL_ERROR "${C_NAME}: configure should refuse with \"${C_REFUSAL}\"; "
                "it ended with ${result}:\n${output}")
        endif()
        return()
    endif()
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${C_NAME}: configure failed:\n${output}")
    endif()
    file(READ ${build}/app/generated/campusline_settings.h header)
    foreach(line ${C_HEADER})
        string(FIND "${header}" "${line}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${C_NAME}: the settings header lacks \"${line}\":\n${header}")
        endif()
    endforeach()
    if(NOT _home STREQUAL "" AND NOT _home STREQUAL "/")
        string(FIND "${header}" "${_home}/" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${C_NAME}: the builder's home is in the settings:\n${header}")
        endif()
    endif()
    message(STATUS "${C_NAME}: ok")
endfunction()

configure_case(NAME demo-default
    HEADER "CAMPUSLINE_EXTRA_CA_FILE \"\"" "CAMPUSLINE_TRUSTS_DEMO_CA 1")
configure_case(NAME other-service
    ARGS -DCAMPUSLINE_SERVICE_HOST=erp.example-school.in
    HEADER "CAMPUSLINE_EXTRA_CA_FILE \"\"" "CAMPUSLINE_TRUSTS_DEMO_CA 0")
configure_case(NAME absolute-ca
    ARGS -DCAMPUSLINE_SERVICE_HOST=erp.example-school.in -DCAMPUSLINE_EXTRA_CA_FILE=/etc/ssl/school-ca.pem
    HEADER "CAMPUSLINE_EXTRA_CA_FILE \"/etc/ssl/school-ca.pem\"" "CAMPUSLINE_TRUSTS_DEMO_CA 0")
configure_case(NAME relative-ca
    ARGS -DCAMPUSLINE_EXTRA_CA_FILE=certs/ca.pem
    REFUSAL "CAMPUSLINE_EXTRA_CA_FILE must be an absolute path")
configure_case(NAME home-shorthand
    ARGS -DCAMPUSLINE_EXTRA_CA_FILE=~/ca.pem
    REFUSAL "CAMPUSLINE_EXTRA_CA_FILE must be an absolute path")
