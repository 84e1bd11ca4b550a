# `cmake --install` of the desktop component into an empty prefix: the layout is complete and
# the installed program starts from it (its library found through its run path).
include(${CMAKE_CURRENT_LIST_DIR}/layout_checks.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --component desktop)
check_layout(${WORK_DIR}/prefix)
check_program_starts(${WORK_DIR}/prefix)
