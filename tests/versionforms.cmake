# Every form of Debian version a package of this release may carry configures, and the change
# log check takes exactly those of this release (a configure is some seconds): a tree of symbolic links to the source with a
# debian/changelog of each version in turn, and one tree without debian/.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DRELEASE=1.3 -P versionforms.cmake
set(r ${RELEASE})
# VERSION AGREES: what each form is, in Debian's terms.
set(rows
    "${r}-1" yes         # the first upload
    "${r}-1.1" yes       # a non-maintainer upload
    "${r}-1~bpo12+1" yes # a backport
    "${r}-1+deb12u1" yes # a stable update
    "1:${r}-1" yes       # with an epoch
    "${r}~rc1-1" yes     # a release candidate, before the release
    "${r}+dfsg-1" yes    # the release repacked
    "${r}" yes           # native
    "${r}.1-1" no        # a later upstream release
    "${r}1-1" no         # one that only begins like this release
    "2:0.9-3" no)        # an older one, behind an epoch

file(REMOVE_RECURSE ${WORK_DIR})
# The source without debian/ and without build folders.
function(make_tree tree)
    file(MAKE_DIRECTORY ${tree})
    file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
    foreach(entry ${entries})
        if(NOT entry MATCHES "^(debian|build.*|obj-.*)$")
            file(CREATE_LINK ${SOURCE_DIR}/${entry} ${tree}/${entry} SYMBOLIC)
        endif()
    endforeach()
endfunction()

function(configure tree out)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${tree}/build
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${tree} does not configure:\n${output}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
set(n 0)
while(rows)
    list(POP_FRONT rows version agrees)
    math(EXPR n "${n} + 1")
    set(tree ${WORK_DIR}/${n})
    make_tree(${tree})
    file(MAKE_DIRECTORY ${tree}/debian)
    file(GLOB debian RELATIVE ${SOURCE_DIR}/debian ${SOURCE_DIR}/debian/*)
    foreach(entry ${debian})
        if(NOT entry STREQUAL "changelog")
            file(CREATE_LINK ${SOURCE_DIR}/debian/${entry} ${tree}/debian/${entry} SYMBOLIC)
        endif()
    endforeach()
    file(WRITE ${tree}/debian/changelog
         "pelvarin (${version}) unstable; urgency=medium\n\n  * A test entry.\n\n"
         " -- Pelvarin developers <dev@pelvarin.example>  Sun, 13 Dec 2026 12:00:00 +0000\n")
    # Another release's versions need only the check.
    set(configured "-")
    if(agrees STREQUAL "yes")
        configure(${tree} output)
        string(FIND "${output}" "Debian package ${version}\n" taken)
        if(taken EQUAL -1)
            list(APPEND failures "${version}: configure did not take the version")
        endif()
        set(configured "configures")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${tree}/debian/changelog
                            -DRELEASE=${RELEASE} -P ${CMAKE_CURRENT_LIST_DIR}/changelog_version.cmake
                    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    set(checked no)
    if(status EQUAL 0)
        set(checked yes)
    endif()
    if(NOT checked STREQUAL agrees)
        list(APPEND failures "${version}: the change log check should say ${agrees}:\n${said}")
    endif()
    message(STATUS "${version}\t${configured}\tagrees with ${RELEASE}: ${checked}")
endwhile()

make_tree(${WORK_DIR}/no-debian)
configure(${WORK_DIR}/no-debian output)
string(FIND "${output}" "no Debian package" taken)
if(taken EQUAL -1)
    list(APPEND failures "without debian/: ${output}")
endif()
message(STATUS "without debian/: configures")
file(REMOVE_RECURSE ${WORK_DIR})

if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "${failures}")
endif()
