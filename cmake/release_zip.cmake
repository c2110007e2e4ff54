# Packs the folder NAME of STAGE into the ZIP file ZIP the same way wherever
# it runs: its files in the order of their names' bytes (not the order the
# file system lists them in), each dated EPOCH, with none of the owner's
# numbers or extra times (zip -X). The caller runs it with TZ=UTC, as a ZIP
# keeps local times.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/${NAME}/*")
list(SORT files)
execute_process(COMMAND touch --no-dereference --date=@${EPOCH} ${files}
    WORKING_DIRECTORY "${STAGE}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${ZIP}")
execute_process(COMMAND zip -X -D -9 -q "${ZIP}" ${files}
    WORKING_DIRECTORY "${STAGE}" COMMAND_ERROR_IS_FATAL ANY)
