# A folder's *_internal.h is its own: no source of another folder (nor a benchmark) includes
# it. Run with -DSOURCE_DIR=<the repository>.
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/bench/*.h)
set(strays "")
foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"[A-Za-z0-9_/]+_internal\\.h\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^#include \"(.*)/[^/]+_internal\\.h\".*" "\\1" folder "${line}")
        if(NOT source MATCHES "^${SOURCE_DIR}/src/${folder}/[^/]+$")
            string(REPLACE "${SOURCE_DIR}/" "" shown "${source}")
            list(APPEND strays "${shown}: ${line}")
        endif()
    endforeach()
endforeach()
if(strays)
    list(JOIN strays "\n  " listed)
    message(FATAL_ERROR "Another folder's internal header included:\n  ${listed}")
endif()
