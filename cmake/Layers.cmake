# qn_add_layer(<name> SOURCES <file>... [USES <target>...])
#
# Adds the static library qn_<name>. A layer links only the layers below it.
function(qn_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(qn_${name} STATIC ${arg_SOURCES})
    target_include_directories(qn_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(qn_${name} PUBLIC ${arg_USES})
endfunction()
