# Sanitized twins: the accounting's tests and the letter editor's test of dropped merge rows run a second time, with
# the pattern, the accounting and the letter library compiled under AddressSanitizer and UndefinedBehaviorSanitizer.
# A list or item that outlived its fiscal year's database, a window that held on to a row its letter dropped, or any
# other use of freed memory then stops its test with a report instead of passing by luck.
#
# Only those libraries and their tests are compiled twice; every other library of the build is used as it is. A twin
# of a shared library carries its original's file name in a folder of its own (bin/sanitized), and a sanitized test
# puts that folder ahead of the program folder before it runs (tests/support/SanitizedLibraries.cpp): every library
# loaded into it, also one built once that links the pattern, then finds the instrumented pattern. The twins are
# compiled without optimisation: instrumenting optimised code took three times as long, and their tests wait on the
# disk, not on the processor.

set(KALVERA_SANITIZED_DIR ${KALVERA_PROGRAM_DIR}/sanitized)

# Whether `target` gets a twin: a library named in KALVERA_SANITIZED_TARGETS, in a build that sanitizes.
function(kalvera_wants_sanitized_twin target out)
    set(wanted OFF)
    if(KALVERA_SANITIZERS AND KALVERA_BUILD_TESTS AND target IN_LIST KALVERA_SANITIZED_TARGETS)
        set(wanted ON)
    endif()
    set(${out} ${wanted} PARENT_SCOPE)
endfunction()

# Compiles and links `target` with the sanitizers, without optimisation (before its precompiled headers are chosen:
# it cannot take those compiled without the sanitizers' flags).
function(kalvera_sanitize target)
    target_compile_options(${target} PRIVATE -fsanitize=${KALVERA_SANITIZERS} -fno-omit-frame-pointer
                           -fno-sanitize-recover=all -O0)
    target_link_options(${target} PRIVATE -fsanitize=${KALVERA_SANITIZERS})
    set_target_properties(${target} PROPERTIES KALVERA_SANITIZED ON)
endfunction()

# `libraries` with each static library that has a twin replaced by its twin. A shared one stays: its twin is never
# linked, only loaded in its place, so that no link line holds one library's name twice.
function(kalvera_sanitized_names libraries out)
    set(names)
    foreach(library IN LISTS libraries)
        set(type)
        if(library IN_LIST KALVERA_SANITIZED_TARGETS)
            get_target_property(type ${library} TYPE)
        endif()
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND names ${library}_sanitized)
        else()
            list(APPEND names ${library})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Makes the twin `target`_sanitized of a library: its sources, include folders, definitions and links (with the
# static twins in place of their originals), and the original's moc output, which the twin compiles rather than running moc
# again. Deferred to the end of the library's folder (kalvera_precompiled_headers), so that it sees every property
# the folder gives the original, and the folder's source properties apply to the twin as well.
function(kalvera_sanitized_twin target set)
    set(twin ${target}_sanitized)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(type STREQUAL "SHARED_LIBRARY")
        add_library(${twin} SHARED ${sources})
        set_target_properties(${twin} PROPERTIES OUTPUT_NAME ${target} LIBRARY_OUTPUT_DIRECTORY ${KALVERA_SANITIZED_DIR})
    elseif(type STREQUAL "STATIC_LIBRARY")
        add_library(${twin} STATIC ${sources})
    else()
        message(FATAL_ERROR "No sanitized twin of ${target}: only libraries have twins")
    endif()
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
                     INTERFACE_COMPILE_DEFINITIONS COMPILE_OPTIONS)
        get_target_property(value ${target} ${property})
        if(value)
            set_property(TARGET ${twin} PROPERTY ${property} ${value})
        endif()
    endforeach()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(value ${target} ${property})
        if(value)
            kalvera_sanitized_names("${value}" value)
            set_property(TARGET ${twin} PROPERTY ${property} ${value})
        endif()
    endforeach()
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
        set(autogen ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
        set_source_files_properties(${autogen}/mocs_compilation.cpp PROPERTIES GENERATED ON
                                    SKIP_UNITY_BUILD_INCLUSION ON)
        target_sources(${twin} PRIVATE ${autogen}/mocs_compilation.cpp)
        target_include_directories(${twin} PRIVATE ${autogen}/include)
        add_dependencies(${twin} ${target}_autogen)
    endif()
    kalvera_sanitize(${twin})
    kalvera_precompiled_headers(${twin} ${set})
    set_property(GLOBAL APPEND PROPERTY KALVERA_SANITIZED_TWINS ${twin})
endfunction()
