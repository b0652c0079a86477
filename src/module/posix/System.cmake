# What the library needs where there is no Windows.

target_sources(qn_module PRIVATE module/posix/host_services.cpp)

set(export_list ${CMAKE_CURRENT_SOURCE_DIR}/module/posix/exports.map)
target_link_options(qn_dox PRIVATE LINKER:--version-script=${export_list})
set_property(TARGET qn_dox PROPERTY LINK_DEPENDS ${export_list})
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    # With a C++ runtime of its own, no block passes between the library's heap and the host's operator new.
    target_compile_definitions(qn_dox PRIVATE QN_OWN_HEAP)
    target_link_options(qn_dox PRIVATE -static-libstdc++)
endif()
