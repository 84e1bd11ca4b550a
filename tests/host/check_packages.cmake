# The .deb and .tar.gz packages: the .deb is well-formed, names its dependencies and could be
# installed on this machine; both hold the installed layout, and the program starts from each.
include(${CMAKE_CURRENT_LIST_DIR}/layout_checks.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB deb ${WORK_DIR}/campusline_*.deb)
file(GLOB tgz ${WORK_DIR}/campusline-*.tar.gz)
if(NOT deb OR NOT tgz)
    fail("cpack made no .deb or no .tar.gz in ${WORK_DIR}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Package Version Depends
    OUTPUT_VARIABLE fields RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT fields MATCHES "Package: campusline" OR
   NOT fields MATCHES "Version: 2\\.4\\.0\\+1" OR NOT fields MATCHES "Depends: .*libqt6widgets6")
    fail("unexpected control fields of ${deb}:\n${fields}")
endif()
# Checks the archive and that its dependencies are met here, without changing the system.
run(dpkg --dry-run --install ${deb})

run(dpkg-deb --extract ${deb} ${WORK_DIR}/deb)
check_layout(${WORK_DIR}/deb/usr)
check_program_starts(${WORK_DIR}/deb/usr)

file(MAKE_DIRECTORY ${WORK_DIR}/tgz)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar xzf ${tgz})
file(GLOB tgz_root ${WORK_DIR}/tgz/campusline-*)
check_layout(${tgz_root})
check_program_starts(${tgz_root})
