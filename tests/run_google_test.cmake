# Runs GoogleTest binaries so that a run counts only when it reached its end. A binary that exits in the middle of its
# run, even with status 0, writes no report, and neither does one that lists its tests only in part.
#
# As a script, `cmake -P run_google_test.cmake -- [EMULATOR...] BINARY ARGUMENT...` runs one binary, and prints
# "Not run: " with the reason for each test when every test that ran was skipped. Included, it also offers
# add_google_tests(), which CTest calls as it starts, to make a test of each test that a binary lists.

cmake_minimum_required(VERSION 3.25)

set(run_google_test_script ${CMAKE_CURRENT_LIST_FILE})

# Stands for a semicolon while the report is cut into lists, which a semicolon would cut; every entity ends with one.
string(ASCII 31 report_semicolon)

function(decode_xml text result)
    foreach(entity "#x0A|\n" "quot|\"" "apos|'" "lt|<" "gt|>" "amp|&")
        string(REPLACE "|" ";" entity "${entity}")
        list(GET entity 0 name)
        list(GET entity 1 character)
        string(REPLACE "&${name}${report_semicolon}" "${character}" text "${text}")
    endforeach()
    string(REPLACE "${report_semicolon}" ";" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# Runs the command with a report in the folder, and leaves the report in the variable named `result`; fails unless the
# run reached its end and named at least one test. A quiet run keeps its output to itself.
function(run_to_the_end result folder quiet)
    list(JOIN ARGN " " command)
    string(MD5 id "${command}")
    # Relative to the folder: a binary under Wine would not take a path of this system for an absolute one.
    set(report google-test-${id}.xml)
    file(REMOVE ${folder}/${report})
    set(options)
    if(quiet)
        set(options OUTPUT_QUIET)
    endif()
    execute_process(COMMAND ${ARGN} --gtest_output=xml:${report} WORKING_DIRECTORY ${folder} RESULT_VARIABLE status
                            ${options})
    set(report ${folder}/${report})
    set(xml)
    if(EXISTS ${report})
        file(READ ${report} xml)
        file(REMOVE ${report})
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${command}: exited with ${status}")
    endif()
    if(NOT xml)
        message(FATAL_ERROR "${command}: stopped before its end, with status 0")
    endif()
    if(NOT xml MATCHES "<testcase ")
        message(FATAL_ERROR "${command}: names no test")
    endif()
    string(REPLACE ";" "${report_semicolon}" xml "${xml}")
    set(${result} "${xml}" PARENT_SCOPE)
endfunction()

# In the current folder, which is the working one when CMake runs a script.
function(run_google_test)
    run_to_the_end(xml ${CMAKE_CURRENT_BINARY_DIR} FALSE ${ARGN})
    string(REGEX MATCHALL "<testcase [^>]*>" tests "${xml}")
    list(LENGTH tests count)
    # A disabled test is listed but not run.
    list(FILTER tests EXCLUDE REGEX " status=\"run\"")
    if(tests)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command}: did not run ${tests}")
    endif()

    string(REGEX MATCHALL " result=\"skipped\"" skipped "${xml}")
    list(LENGTH skipped skipped)
    if(NOT skipped EQUAL count)
        return()
    endif()
    set(skipped_test "<testcase name=\"([^\"]*)\"[^>]*classname=\"([^\"]*)\">[ \n]*<skipped message=\"[^&\"]*&#x0A")
    string(REGEX MATCHALL "${skipped_test}${report_semicolon}[^\"]*" reasons "${xml}")
    if(NOT reasons)
        message("Not run: the tests gave no reason")
    endif()
    foreach(reason ${reasons})
        string(REGEX REPLACE "^${skipped_test}${report_semicolon}" "\\2.\\1: " reason "${reason}")
        decode_xml("${reason}" reason)
        message("Not run: ${reason}")
    endforeach()
endfunction()

# add_google_tests(PREFIX [EMULATOR...] BINARY): a test named PREFIX.SUITE.TEST for each test that the binary lists,
# each run on its own by the cmake program that `cmake_program` names. For CTest, in the folder of the file that calls
# it.
function(add_google_tests prefix)
    run_to_the_end(xml ${CMAKE_CURRENT_LIST_DIR} TRUE ${ARGN} --gtest_list_tests)
    string(REGEX MATCHALL "<test(suite|case) name=\"[^\"]*\"" names "${xml}")
    foreach(name ${names})
        string(REGEX REPLACE "^<test(suite|case) name=\"(.*)\"$" "\\2" value "${name}")
        decode_xml("${value}" value)
        if(name MATCHES "^<testsuite ")
            set(suite ${value})
        else()
            add_test(${prefix}.${suite}.${value} ${cmake_program} -P ${run_google_test_script} -- ${ARGN}
                     --gtest_filter=${suite}.${value})
            set_tests_properties(${prefix}.${suite}.${value} PROPERTIES SKIP_REGULAR_EXPRESSION "Not run: ")
        endif()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    set(command)
    set(separator_seen FALSE)
    math(EXPR last "${CMAKE_ARGC} - 1")
    foreach(index RANGE ${last})
        if(separator_seen)
            list(APPEND command "${CMAKE_ARGV${index}}")
        elseif(CMAKE_ARGV${index} STREQUAL "--")
            set(separator_seen TRUE)
        endif()
    endforeach()
    run_google_test(${command})
endif()
