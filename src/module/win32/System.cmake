# What the library needs on Windows.

# Nothing would draw resources out of a static library, so whoever links the entry points compiles them.
configure_file(module/win32/resources.rc.in resources.rc @ONLY)
target_sources(qn_module INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)

target_sources(qn_dox PRIVATE module/win32/dll_main.cpp module/win32/exports.def)
set_target_properties(qn_dox PROPERTIES PREFIX "")
