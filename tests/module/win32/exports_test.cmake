# The DLL exports its three entry points, and needs only what every Windows has.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} --private-headers ${LIBRARY} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)

string(REGEX MATCH "Name Pointer. Table\n([^\n]+\n)+" table "${headers}")
string(REGEX MATCHALL "[A-Za-z_][^ \n]*\n" exported "${table}")
if(NOT exported STREQUAL "Table\n;GetFilterInfo\n;QN_Export\n;QN_Import\n")
    message(SEND_ERROR "exported: ${table}")
endif()

string(TOLOWER "${headers}" headers)
string(REGEX MATCHALL "dll name: [^\n]+" imported "${headers}")
list(FILTER imported EXCLUDE REGEX ": (advapi32|gdi32|kernel32|msvcrt|ole32|oleaut32|user32).dll$")
if(imported)
    message(SEND_ERROR "imported: ${imported}")
endif()
