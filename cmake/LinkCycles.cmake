# A library that links another which links it back builds as long as both are static, but neither can be taken
# without the other, and a change in either rebuilds both: the libraries of the program are layered, and a link back
# down is made through an entry the lower one declares and the upper one registers (members/LetterHooks.h). This
# check runs at configure time over the link graph, so that a cycle is refused where it is made.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

# Fails the configuration when the libraries made in `directory` and the folders below it link each other in a
# cycle, directly or through others of them; the message names the cycle. Call it after the last link is added.
function(kalvera_refuse_link_cycles directory)
    kalvera_targets_below(${directory} targets)
    set(libraries)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "_LIBRARY$")
            list(APPEND libraries ${target})
        endif()
    endforeach()
    foreach(library IN LISTS libraries)
        set_property(GLOBAL PROPERTY KALVERA_LINK_VISIT_${library} "")
    endforeach()
    foreach(library IN LISTS libraries)
        _kalvera_link_walk(${library} "${libraries}" "")
    endforeach()
endfunction()

# The libraries among `libraries` that `library` links, privately or for its users; aliases by their target.
function(_kalvera_linked library libraries out)
    get_target_property(direct ${library} LINK_LIBRARIES)
    get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
    set(linked)
    foreach(entry IN LISTS direct interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" entry "${entry}")
        if(TARGET "${entry}")
            get_target_property(aliased ${entry} ALIASED_TARGET)
            if(aliased)
                set(entry ${aliased})
            endif()
            if(entry IN_LIST libraries AND NOT entry IN_LIST linked)
                list(APPEND linked ${entry})
            endif()
        endif()
    endforeach()
    set(${out} ${linked} PARENT_SCOPE)
endfunction()

# Depth first: a library met again while its own links are walked closes a cycle.
function(_kalvera_link_walk library libraries path)
    get_property(state GLOBAL PROPERTY KALVERA_LINK_VISIT_${library})
    if(state STREQUAL "done")
        return()
    endif()
    if(state STREQUAL "open")
        list(FIND path ${library} start)
        list(SUBLIST path ${start} -1 cycle)
        list(APPEND cycle ${library})
        list(JOIN cycle " -> " shown)
        message(FATAL_ERROR "Link cycle among the libraries: ${shown}. A library that must reach one above it does "
                            "so through an entry that the upper one registers (see app/members/LetterHooks.h).")
    endif()
    set_property(GLOBAL PROPERTY KALVERA_LINK_VISIT_${library} open)
    _kalvera_linked(${library} "${libraries}" linked)
    set(through ${path} ${library})
    foreach(next IN LISTS linked)
        _kalvera_link_walk(${next} "${libraries}" "${through}")
    endforeach()
    set_property(GLOBAL PROPERTY KALVERA_LINK_VISIT_${library} done)
endfunction()
