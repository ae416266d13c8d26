# Fails when the library given as LIBRARY, or one of the libraries of its own folder that it needs (directly or
# further down), needs Qt Widgets or Qt Print Support. Reads the dynamic sections with readelf, so it sees what the
# linker recorded, not what CMake was told.
#
#   cmake -DLIBRARY=<path of the .so> -P LinksNoWidgets.cmake

cmake_minimum_required(VERSION 3.25)
find_program(READELF readelf REQUIRED)
get_filename_component(folder "${LIBRARY}" DIRECTORY)

set(pending "${LIBRARY}")
set(seen "")
while(pending)
    list(POP_FRONT pending library)
    list(APPEND seen "${library}")
    execute_process(COMMAND ${READELF} -d "${library}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "readelf could not read ${library}")
    endif()
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" entries "${dynamic}")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" needed "${entry}")
        if(needed MATCHES "^libQt6(Widgets|PrintSupport)")
            message(FATAL_ERROR "${library} needs ${needed}")
        endif()
        # Our own libraries lie beside it; Qt's and the system's are judged by name above.
        if(EXISTS "${folder}/${needed}" AND NOT "${folder}/${needed}" IN_LIST seen)
            list(APPEND pending "${folder}/${needed}")
        endif()
    endforeach()
endwhile()
list(LENGTH seen count)
message(STATUS "${LIBRARY}: no Qt Widgets in ${count} libraries of its own")
