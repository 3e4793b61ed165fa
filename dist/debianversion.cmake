# Debian version numbers, [EPOCH:]UPSTREAM[-REVISION] (deb-version(5)): what the build and the
# tests read from debian/changelog. No tool is needed, so any tree configures.

# The version of the newest entry of a change log, from its first line:
# "SOURCE (VERSION) DISTRIBUTIONS; urgency=...".
function(pelvarin_changelog_version changelog out)
    file(STRINGS ${changelog} head LIMIT_COUNT 1)
    if(NOT head MATCHES "^[a-z0-9][a-z0-9.+-]+ \\(([^ ()]+)\\) ")
        message(FATAL_ERROR "${changelog} must begin with a line SOURCE (VERSION) DISTRIBUTIONS")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The version as package file names carry it: without the epoch.
function(pelvarin_debian_file_version version out)
    string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
    set(${out} ${version} PARENT_SCOPE)
endfunction()

# The upstream version: without the epoch and the Debian revision (after the last "-"; a native
# version has none).
function(pelvarin_debian_upstream version out)
    pelvarin_debian_file_version("${version}" version)
    string(REGEX REPLACE "-[^-]*$" "" version "${version}")
    set(${out} ${version} PARENT_SCOPE)
endfunction()

# The release an upstream version belongs to: "1.3~rc1" comes before 1.3 and "1.3+dfsg" is 1.3
# repacked, so both are the release 1.3.
function(pelvarin_upstream_release upstream out)
    string(REGEX REPLACE "[~+].*$" "" upstream "${upstream}")
    set(${out} ${upstream} PARENT_SCOPE)
endfunction()
