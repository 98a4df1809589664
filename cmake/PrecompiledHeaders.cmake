# Precompiled headers: the library headers nearly every unit parses (nlohmann/json, glm, the
# standard library; GoogleTest for the tests) are compiled once per build into two headers, and
# every target reuses one of them. Parsing them was a third of most units' compile time.
#
# The donors carry the same global flags as everything else, so their headers stay valid for every
# target; nothing that reads macros a target may define differently (spdlog, fmt, SDL) goes in.
# Configure with -DSNIPER_PCH=OFF to check that every file includes what it uses.
option(SNIPER_PCH "Reuse precompiled library headers in every target" ON)
if(SNIPER_PCH)
    # SDL's pkg-config flags define _REENTRANT, which g++ (with its _GNU_SOURCE) ignores. A
    # precompiled header is refused where a macro differs, so every unit defines it alike.
    add_compile_definitions(_REENTRANT)
endif()

set(SNIPER_PCH_GAME_HEADERS
    <algorithm>
    <array>
    <chrono>
    <cmath>
    <cstdint>
    <filesystem>
    <functional>
    <map>
    <memory>
    <optional>
    <random>
    <set>
    <sstream>
    <string>
    <string_view>
    <unordered_map>
    <utility>
    <variant>
    <vector>
    <glm/glm.hpp>
    <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)
set(SNIPER_PCH_TEST_HEADERS
    ${SNIPER_PCH_GAME_HEADERS}
    <fstream>
    <iostream>
    <gtest/gtest.h>
    <gmock/gmock.h>)

# sniper_pch_donor(NAME HEADERS ... DEPS ...): an object library that only compiles the precompiled
# header, with the compile definitions its users get from DEPS.
function(sniper_pch_donor name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
    set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "")
    endif()
    add_library(${name} OBJECT ${source})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# Collects the C++ targets defined under DIR (recursively) into OUT.
function(sniper_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        sniper_collect_targets(${subdir} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every executable and library of the project a precompiled header: the test one to targets
# that link GoogleTest, the game one to the rest.
function(sniper_precompile_all)
    if(NOT SNIPER_PCH)
        return()
    endif()
    sniper_pch_donor(sniper_pch_game HEADERS ${SNIPER_PCH_GAME_HEADERS})
    if(SNIPER_BUILD_TESTS)
        sniper_pch_donor(sniper_pch_tests HEADERS ${SNIPER_PCH_TEST_HEADERS} DEPS GTest::gtest GTest::gmock)
    endif()
    sniper_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$"
           OR target MATCHES "^sniper_pch_")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        if(NOT sources)
            continue()
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        if(links MATCHES "GTest::")
            set(donor sniper_pch_tests)
        else()
            set(donor sniper_pch_game)
        endif()
        set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${donor})
        add_dependencies(${target} ${donor})
    endforeach()
endfunction()
