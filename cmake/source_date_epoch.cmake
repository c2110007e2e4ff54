# The one time stamp of everything a build packs (SOURCE_DATE_EPOCH): the
# builder's own when set, else the one the source tarball carries, else the
# time of the commit the sources are, else the date of the newest CHANGELOG
# entry. The same sources thus give the same bytes whenever they are built.

# tolp_source_date_epoch(VAR): the time stamp, in seconds since 1970, in VAR.
function(tolp_source_date_epoch var)
    set(epoch_file "${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH")
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(epoch "$ENV{SOURCE_DATE_EPOCH}")
        set(from "the environment's SOURCE_DATE_EPOCH")
    elseif(EXISTS "${epoch_file}")
        file(STRINGS "${epoch_file}" epoch LIMIT_COUNT 1)
        set(from "${epoch_file}")
    elseif(EXISTS "${PROJECT_SOURCE_DIR}/.git" AND (TOLP_RELEASE OR TOLP_GIT))
        tolp_commit_epoch(epoch)
        set(from "the commit")
    else()
        tolp_changelog_epoch(epoch)
        set(from "the newest CHANGELOG entry")
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH from ${from} is '${epoch}', not a number of seconds")
    endif()
    set(${var} "${epoch}" PARENT_SCOPE)
endfunction()

# A checkout's time is its commit's, which needs git; a release insists on
# it, a package alone falls back on the CHANGELOG's date.
find_program(TOLP_GIT git)
function(tolp_commit_epoch var)
    if(NOT TOLP_GIT)
        message(FATAL_ERROR "git not found: install git, which dates the packages from the commit "
                            "(or build from the source tarball, or set SOURCE_DATE_EPOCH)")
    endif()
    execute_process(COMMAND "${TOLP_GIT}" -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git log cannot date the commit in ${PROJECT_SOURCE_DIR}")
    endif()
    set(${var} "${epoch}" PARENT_SCOPE)
endfunction()

# The date on the last line of the newest CHANGELOG entry, as Debian's own
# tools take it.
function(tolp_changelog_epoch var)
    file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG" newest_trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" newest_date "${newest_trailer}")
    execute_process(COMMAND date -u -d "${newest_date}" +%s
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "CHANGELOG: no date in the newest entry's last line '${newest_trailer}'")
    endif()
    set(${var} "${epoch}" PARENT_SCOPE)
endfunction()

# tolp_cpack_source_date_epoch(): cpack, which reads SOURCE_DATE_EPOCH when it
# runs, stamps every file of the archives it packs with the time stamp above.
function(tolp_cpack_source_date_epoch)
    tolp_source_date_epoch(epoch)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake" CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @epoch@)
endif()
]] @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake" PARENT_SCOPE)
endfunction()
