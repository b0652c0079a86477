# Runs the example host, and through it the shipped library.

cmake_minimum_required(VERSION 3.25)

function(expect_status expected)
    execute_process(COMMAND ${EMULATOR} ${CONVERT} ${ARGN} WORKING_DIRECTORY ${WORK}
                    RESULT_VARIABLE status ERROR_VARIABLE message)
    if(NOT status STREQUAL expected OR NOT (expected EQUAL 0 OR message MATCHES "^[^\n]+\n$"))
        message(SEND_ERROR "qn_convert ${ARGN}: expected status ${expected}, got ${status}: ${message}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/junk.docx "These bytes are not a package.")
file(WRITE ${WORK}/kept.docx "kept")

expect_status(0 ${SAMPLE} sample.qnd)
expect_status(0 sample.qnd exported.docx)
expect_status(0 exported.docx exported.docx)

expect_status(64 ${SAMPLE})
expect_status(64 sample.qnd other.qnd)
expect_status(4 missing.docx absent.qnd)
expect_status(5 ${SAMPLE} missing/out.qnd)
expect_status(1 junk.docx kept.docx)

file(READ ${WORK}/kept.docx kept)
file(GLOB left RELATIVE ${WORK} ${WORK}/*)
if(NOT kept STREQUAL "kept" OR NOT left STREQUAL "exported.docx;junk.docx;kept.docx;sample.qnd")
    message(SEND_ERROR "unexpected output files: ${left}")
endif()
