# The layers of the source tree, checked over every header and source (run by CTest as
# "layering"; cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayering.cmake):
# - src/platform/ is the engine: it includes its own headers and libraries, never the game's
#   (mission/, characters/, content/, scenes/, app/, ...);
# - only src/app/ touches the window and GL libraries (SDL, epoxy, GL).
# Every breach is printed as FILE:LINE and the check fails.
file(GLOB game_folders RELATIVE ${SOURCE_DIR}/src LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
list(REMOVE_ITEM game_folders platform CMakeLists.txt)
list(JOIN game_folders "|" game)

set(breaches "")
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(path IN LISTS sources)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
    file(STRINGS ${path} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(included ${CMAKE_MATCH_1})
        if(name MATCHES "^src/platform/" AND included MATCHES "^(${game})/")
            list(APPEND breaches "${name}:${number}: platform/ includes the game's ${included}")
        endif()
        if(NOT name MATCHES "^src/app/" AND included MATCHES "^(SDL|SDL2|epoxy|GL|GLES[0-9]*)[/_.]")
            list(APPEND breaches "${name}:${number}: only src/app/ may include ${included}")
        endif()
    endforeach()
endforeach()

if(breaches)
    list(JOIN breaches "\n" text)
    message(FATAL_ERROR "layering broken:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} files keep to their layers")
