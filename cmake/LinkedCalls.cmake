# The program's libraries and programs with the objects they are linked from, for the check of the calls they link
# (scripts/linked_calls.py, the test LinkedCalls): written at generation time into the build folder as
# linked-calls/targets.json. The tests' and benchmarks' own targets are left out (they are not the program), and so are
# the sanitized twins, which compile the sources of a program library once more for the tests.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

function(kalvera_linked_calls_targets directory)
    kalvera_targets_below(${directory} targets)
    set(entries)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY)$")
            continue()
        endif()
        get_target_property(folder ${target} SOURCE_DIR)
        file(RELATIVE_PATH place ${directory} ${folder})
        get_target_property(sanitized ${target} KALVERA_SANITIZED)
        if(place MATCHES "^(tests|bench)(/|$)" OR sanitized)
            continue()
        endif()
        set(linked)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        foreach(library IN LISTS libraries)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
            if(TARGET "${library}" AND library IN_LIST targets)
                list(APPEND linked "\"${library}\"")
            endif()
        endforeach()
        list(JOIN linked ", " linked)
        list(APPEND entries "  {\"name\": \"${target}\", \"type\": \"${type}\", \"folder\": \"${place}\",
   \"file\": \"$<TARGET_FILE:${target}>\", \"links\": [${linked}],
   \"objects\": \"$<JOIN:$<TARGET_OBJECTS:${target}>,|>\"}")
    endforeach()
    list(JOIN entries ",\n" entries)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/linked-calls/targets.json CONTENT "[\n${entries}\n]\n")
endfunction()
