# The library exports its interface and nothing else: above all, not its operator new.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NM} --dynamic --defined-only --format=just-symbols ${LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" symbols "${symbols}")
list(SORT symbols)

set(expected GetFilterInfo QN_Export QN_GlobalAlloc QN_GlobalFlags QN_GlobalFree QN_GlobalLock QN_GlobalSize
             QN_GlobalUnlock QN_Import QN_RegisterWindow QN_UnregisterWindow)
if(NOT symbols STREQUAL expected)
    message(FATAL_ERROR "exported: ${symbols}")
endif()
