# Build-time settings of the client, written into a generated header.
set(CAMPUSLINE_SERVICE_HOST "127.0.0.1:8443" CACHE STRING
    "Host name (and optional port) of the school service; the base address is https://HOST/api/v1")
set(CAMPUSLINE_DEFAULT_STAFF_PASSWORD "Crew#4471" CACHE STRING
    "Initial password proposed for new staff logins")
set(CAMPUSLINE_EXTRA_CA_FILE "" CACHE FILEPATH
    "Extra trusted CA certificate (PEM) for a service behind a private CA; empty for none")

# The local demo service makes its development CA here on first start; the default
# build trusts it so that the client reaches the demo with certificate checks on.
if(CAMPUSLINE_EXTRA_CA_FILE STREQUAL "" AND CAMPUSLINE_SERVICE_HOST STREQUAL "127.0.0.1:8443")
    if(DEFINED ENV{XDG_DATA_HOME} AND NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
        set(_demo_data "$ENV{XDG_DATA_HOME}")
    else()
        set(_demo_data "$ENV{HOME}/.local/share")
    endif()
    set(CAMPUSLINE_EXTRA_CA_FILE "${_demo_data}/campusline-devservice/ca.pem" CACHE FILEPATH
        "Extra trusted CA certificate (PEM)" FORCE)
endif()
