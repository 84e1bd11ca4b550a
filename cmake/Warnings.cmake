# Applied to our own targets only; third-party headers come in as SYSTEM.
function(campusline_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(CAMPUSLINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
option(CAMPUSLINE_WERROR "Treat warnings as errors" OFF)

option(CAMPUSLINE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CAMPUSLINE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
