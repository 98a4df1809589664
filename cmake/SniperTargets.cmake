# sniper_library(NAME SOURCES ... DEPS ...): a static library of one source folder.
function(sniper_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# sniper_test(NAME SOURCES ... DEPS ...): one GoogleTest program, its cases registered with CTest.
function(sniper_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # The counting operator new stays a unit of its own: seen beside the code it counts, GCC takes
    # its malloc and the matching free for a mismatched pair.
    if(SNIPER_HEAP_COUNTER)
        set_source_files_properties(${SNIPER_HEAP_COUNTER} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE SNIPER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               SNIPER_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# sniper_bench(NAME SOURCES ... DEPS ...): one Google Benchmark program.
function(sniper_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/HeapCounter.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()
