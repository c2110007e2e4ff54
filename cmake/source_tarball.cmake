# Packs the source tarball TARBALL: the files of SOURCE_DIR under the folder
# NAME, with a file SOURCE_DATE_EPOCH holding EPOCH, so that a build from the
# tarball, which has no commit to date it, stamps its packages as a build
# from the commit does. In a checkout the files are the commit's (and a
# checkout with changes not committed is refused); elsewhere, as in an
# unpacked tarball, every file but those under build/. The archive is the
# same bytes for the same files: sorted names, owner 0, every time EPOCH,
# permissions from the executable bit alone, gzip -n.
set(stage "${STAGE_DIR}/${NAME}")

if(EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT changes STREQUAL "")
        message(FATAL_ERROR "A release is made from a commit; these changes are not committed:\n${changes}")
    endif()
    execute_process(COMMAND git -C "${SOURCE_DIR}" ls-files
        OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" files "${files}")
else()
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
    list(FILTER files EXCLUDE REGEX "^(build|\\.git)/")
endif()
list(REMOVE_ITEM files SOURCE_DATE_EPOCH)

file(REMOVE_RECURSE "${STAGE_DIR}")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    file(COPY "${SOURCE_DIR}/${file}" DESTINATION "${stage}/${folder}")
endforeach()
file(WRITE "${stage}/SOURCE_DATE_EPOCH" "${EPOCH}\n")

execute_process(
    COMMAND tar --create --format=gnu --sort=name --mtime=@${EPOCH} --owner=0 --group=0 --numeric-owner
            --mode=u=rwX,go=rX --file=- -C "${STAGE_DIR}" "${NAME}"
    COMMAND gzip -9n
    OUTPUT_FILE "${TARBALL}"
    COMMAND_ERROR_IS_FATAL ANY)
