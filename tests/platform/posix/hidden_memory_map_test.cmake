# Checks of the host's pointers, and whole conversions, where /proc is hidden as a sandbox may hide it: in a mount
# namespace of their own with an empty file system on /proc. That takes root and unshare; elsewhere it is skipped.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../run_google_test.cmake)

find_program(UNSHARE unshare)
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT UNSHARE OR NOT user STREQUAL "0")
    message("Not run: this takes root and unshare")
    return()
endif()

# A sanitizer finds its options, the stack and the threads in /proc.
if(SANITIZERS)
    message("Not run: the sanitizers need /proc themselves")
    return()
endif()

# The mount is private to the namespace, so the system's /proc stays as it is.
set(without_proc ${UNSHARE} --mount --propagation private -- sh -c "mount -t tmpfs none /proc && exec \"$@\"" sh)
execute_process(COMMAND ${without_proc} true RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message("Not run: no mount namespace can be made here")
    return()
endif()

foreach(run "platform_tests AddressSpace.*:WithoutMemoryMap.*" "import_tests ImportPipeline.*" "export_tests Exporter.*"
            "module_tests *")
    separate_arguments(run)
    list(GET run 0 binary)
    list(GET run 1 filter)
    run_google_test(${without_proc} ${TESTS}/${binary} --gtest_filter=${filter} --gtest_brief=1)
endforeach()
