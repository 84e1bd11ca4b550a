# Runs the example extraction on a sample header and compares the source it writes with the one
# expected: which lines are code, where each block goes, and the lines messages point at.
file(MAKE_DIRECTORY ${WORK_DIR})
configure_file(${SAMPLE} ${WORK_DIR}/extraction_sample.h COPYONLY)
execute_process(
    COMMAND ${GENERATOR} extraction_sample.h extraction_sample.h extraction_sample.cpp
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the extraction failed: ${result}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/extraction_sample.cpp ${EXPECTED}
    RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    file(READ ${WORK_DIR}/extraction_sample.cpp written)
    message(FATAL_ERROR "the extraction wrote, unlike ${EXPECTED}:\n${written}")
endif()
