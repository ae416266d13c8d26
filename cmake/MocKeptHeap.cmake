# moc reads some 130 of Qt's headers for every header it turns into code, and glibc's allocator hands the memory of
# each back to the system and maps it anew: with the memory kept by the process, moc takes half the time, and moc
# was an eighth of a clean build. Every target with AUTOMOC runs moc through a script that sets the allocator so.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

# Points every AUTOMOC target made in `directory` and below at the script. Call it after the last target is made.
function(kalvera_moc_with_kept_heap directory)
    get_target_property(KALVERA_MOC Qt6::moc LOCATION)
    set(script ${CMAKE_BINARY_DIR}/moc-kept-heap.sh)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/moc-kept-heap.sh.in ${script} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
    kalvera_targets_below(${directory} targets)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${script})
        endif()
    endforeach()
endfunction()
