# Every dependency comes from a Debian package (scripts/packages.txt); nothing is fetched at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)

# Single-precision Bullet everywhere; never mix with bullet-float64.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

find_package(glm REQUIRED)

if(SNIPER_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(SNIPER_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
if(SNIPER_BUILD_TESTS OR SNIPER_BUILD_BENCH)
    # cpp-httplib: the loopback servers of the web tests and benchmarks.
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
