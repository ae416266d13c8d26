# moc turns a header into code by reading it and everything it includes, the standard library too, and a clean build
# runs it for some 260 headers: it took about a quarter of the build's processor time. Every target with AUTOMOC runs
# moc through a script that makes it cheaper without changing what it writes:
# - glibc's allocator keeps the memory moc frees, instead of handing it back and mapping it anew for each header it
#   reads (half of moc's time);
# - moc is not given the compiler's own include folders (the standard library's and the system's), only the
#   program's and Qt's: it skips an include it cannot find, and the standard library declares no class, macro or
#   Q_MOC_INCLUDE that moc turns into code (moc's output for every header of the program is the same with and
#   without them; about three fifths of its remaining time).

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

# Points every AUTOMOC target made in `directory` and below at the script. Call it after the last target is made.
function(kalvera_quick_moc directory)
    get_target_property(KALVERA_MOC Qt6::moc LOCATION)
    # The include folders moc is not given, as shell patterns that match each argument exactly.
    set(patterns ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(TRANSFORM patterns PREPEND "\"-I")
    list(TRANSFORM patterns APPEND "\"")
    list(JOIN patterns "|" KALVERA_MOC_LEFT_OUT)
    if(NOT KALVERA_MOC_LEFT_OUT)
        set(KALVERA_MOC_LEFT_OUT "\"\"")   # no argument is left out
    endif()
    set(script ${CMAKE_BINARY_DIR}/moc-quick.sh)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/moc-quick.sh.in ${script} @ONLY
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
