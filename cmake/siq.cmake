set(SIQ_SQLITE_GUARD_DIR ${CMAKE_SOURCE_DIR}/cmake/sqlite_guard)

# siq_library(NAME [USES_SQLITE] DEPENDS dep...): a static library from every .cpp of the calling
# folder. Only a library marked USES_SQLITE finds sqlite3.h; the others meet a guard header that
# stops the build.
function(siq_library name)
    cmake_parse_arguments(ARG "USES_SQLITE" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(siq_${name} STATIC ${sources})
    target_include_directories(siq_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(NOT ARG_USES_SQLITE)
        target_include_directories(siq_${name} BEFORE PRIVATE ${SIQ_SQLITE_GUARD_DIR})
    endif()
    target_link_libraries(siq_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# siq_test(NAME [BOTH_BACKENDS] DEPENDS dep...): a GoogleTest program from every .cpp of the
# calling folder. BOTH_BACKENDS labels its tests for the PostgreSQL run as well.
function(siq_test name)
    cmake_parse_arguments(ARG "BOTH_BACKENDS" "" "DEPENDS" ${ARGN})
    set(label sqlite_only)
    if(ARG_BOTH_BACKENDS)
        set(label both_backends)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(test_${name} PRIVATE SIQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SIQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
    siq_test_code(test_${name} GTEST)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "SIQ_SOURCE_DIR=${CMAKE_SOURCE_DIR}" LABELS ${label}
                   TIMEOUT ${SIQ_TEST_TIMEOUT})
endfunction()

# siq_test_code(TARGET [GTEST]): a test program's own code is built unoptimised (the code under
# test is built as configured), and a GoogleTest program reads GoogleTest and the standard headers
# from one header precompiled for all of them. Test programs then build in about half the time.
function(siq_test_code target)
    cmake_parse_arguments(ARG "GTEST" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE -O0)
    if(ARG_GTEST AND TARGET siq_test_pch)
        # -fPIC as Qt asks of the programs that link it, so that one header serves them all.
        target_compile_options(${target} PRIVATE -fPIC)
        target_precompile_headers(${target} REUSE_FROM siq_test_pch)
    endif()
endfunction()

# The program the test programs' shared precompiled header is built for; it must be compiled
# with their options (macros it does not define may differ), or the compiler passes it over.
function(siq_test_pch_host)
    add_executable(siq_test_pch ${CMAKE_CURRENT_SOURCE_DIR}/pch_host.cpp)
    target_link_libraries(siq_test_pch PRIVATE GTest::gtest Threads::Threads)
    target_compile_options(siq_test_pch PRIVATE -O0 -fPIC)
    target_precompile_headers(siq_test_pch PRIVATE <gtest/gtest.h> <algorithm> <chrono> <cstdlib>
        <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
        <string_view> <thread> <unordered_map> <vector>)
endfunction()
