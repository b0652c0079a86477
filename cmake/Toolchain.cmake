# Language level, warnings and code generation for every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${QN_WARNINGS_AS_ERRORS})

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                        -Wno-missing-field-initializers)
    # Colour transforms truncate doubles, so a fused multiply-add would change the output.
    add_compile_options(-ffp-contract=off)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # In libstdc++ 12, std::stable_sort itself calls a deprecated function.
    add_compile_options(-Wno-deprecated-declarations)
endif()

# The folders of that name hold what differs between the systems.
if(WIN32)
    set(QN_SYSTEM win32)
else()
    set(QN_SYSTEM posix)
endif()
if(MINGW)
    # Nothing but the system's own DLLs is needed at run time.
    add_link_options(-static)
endif()

# The presets compile a layer's sources in batches, so names with internal linkage must be unique within a layer.
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
