# Checks that the newest entry of a Debian change log names the release that the build says:
#   cmake -DCHANGELOG=FILE -DRELEASE=1.3 -P changelog_version.cmake
# Debian's own reader, dpkg-parsechangelog, gives the version; the build must read the same from
# the file, and its upstream part must be the release or a form of it (1.3~rc1, 1.3+dfsg).
include(${CMAKE_CURRENT_LIST_DIR}/../dist/debianversion.cmake)

execute_process(COMMAND dpkg-parsechangelog -l ${CHANGELOG} -S Version
                OUTPUT_VARIABLE version RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR version STREQUAL "")
    message(FATAL_ERROR "dpkg-parsechangelog cannot read ${CHANGELOG}")
endif()
pelvarin_changelog_version(${CHANGELOG} read)
if(NOT read STREQUAL version)
    message(FATAL_ERROR "the build reads version ${read} from ${CHANGELOG}, dpkg ${version}")
endif()
pelvarin_debian_upstream(${version} upstream)
pelvarin_upstream_release(${upstream} release)
if(NOT release STREQUAL RELEASE)
    message(FATAL_ERROR "${CHANGELOG}: the newest entry, ${version}, is of upstream version "
                        "${upstream}; project(VERSION) in CMakeLists.txt says ${RELEASE}")
endif()
message(STATUS "${version}: upstream ${upstream}, release ${RELEASE}")
