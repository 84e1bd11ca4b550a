# Build-time settings of the client, written into a generated header.
set(CAMPUSLINE_SERVICE_HOST "127.0.0.1:8443" CACHE STRING
    "Host name (and optional port) of the school service; the base address is https://HOST/api/v1")
set(CAMPUSLINE_DEFAULT_STAFF_PASSWORD "Crew#4471" CACHE STRING
    "Initial password proposed for new staff logins")
# The generated header holds it in a raw literal, which this sequence would end.
if(CAMPUSLINE_DEFAULT_STAFF_PASSWORD MATCHES "\\)campusline\"")
    message(FATAL_ERROR "CAMPUSLINE_DEFAULT_STAFF_PASSWORD must not contain )campusline\"")
endif()
# The program reads the file where it runs, so a relative path has no meaning there (nor "~",
# which CMake counts as absolute and nothing expands later). Checked as given: set() below would
# quietly make a relative path absolute from the folder cmake was started in.
set(_given_ca "$CACHE{CAMPUSLINE_EXTRA_CA_FILE}")
# A path for Windows starts with its drive, which CMake elsewhere does not count as absolute.
set(_windows_drive_path FALSE)
if(WIN32 AND _given_ca MATCHES "^[A-Za-z]:[/\\\\]")
    set(_windows_drive_path TRUE)
endif()
if(NOT _given_ca STREQUAL "" AND NOT _windows_drive_path
   AND (NOT IS_ABSOLUTE "${_given_ca}" OR _given_ca MATCHES "^~"))
    message(FATAL_ERROR "CAMPUSLINE_EXTRA_CA_FILE must be an absolute path, not "
        "\"${_given_ca}\"")
endif()
set(CAMPUSLINE_EXTRA_CA_FILE "" CACHE FILEPATH
    "Extra trusted CA certificate (PEM, an absolute path) for a service behind a private CA; empty for none")

# A build for the local demo service without a CA of its own trusts the demo service's
# development CA of the user who runs the program, found when it runs (never a path of the
# builder's home).
if(CAMPUSLINE_EXTRA_CA_FILE STREQUAL "" AND CAMPUSLINE_SERVICE_HOST STREQUAL "127.0.0.1:8443")
    set(CAMPUSLINE_TRUSTS_DEMO_CA 1)
else()
    set(CAMPUSLINE_TRUSTS_DEMO_CA 0)
endif()
