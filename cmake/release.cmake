# A release (the release preset): the Debian package, the Windows ZIP, the web
# page's ZIP and the source tarball of these sources, each built in a folder
# of its own under parts/, then SHA256SUMS naming them all, side
# by side at the top of the build folder. Everything is stamped with one
# SOURCE_DATE_EPOCH and leaves the build's folders out, so the same commit
# gives the same bytes whoever builds it, wherever and whenever.
include("${PROJECT_SOURCE_DIR}/cmake/source_date_epoch.cmake")
tolp_source_date_epoch(release_epoch)
message(STATUS "Release ${PROJECT_VERSION}, SOURCE_DATE_EPOCH ${release_epoch}")

# Each tool a release needs, with the Debian package that brings it: named
# now rather than after the first two parts are built.
set(release_tools
    dpkg-shlibdeps dpkg-dev  file file  dpkg dpkg
    x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
    x86_64-w64-mingw32-strip binutils-mingw-w64-x86-64
    em++ emscripten  node nodejs  zip zip  tar tar  gzip gzip)
while(release_tools)
    list(POP_FRONT release_tools tool package)
    string(MAKE_C_IDENTIFIER "TOLP_RELEASE_TOOL_${tool}" tool_var)
    find_program(${tool_var} "${tool}")
    if(NOT ${tool_var})
        message(FATAL_ERROR "${tool} not found: install ${package} to make a release")
    endif()
endwhile()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)

set(parts "${PROJECT_BINARY_DIR}/parts")
# Every step runs in UTC, in the C locale and with umask 022, whatever the
# builder's: cpack gives the package's folders and the members of the .deb
# the permissions the umask leaves.
set(in_release_env sh -c "umask 022 && exec \"$@\"" release-step
    env SOURCE_DATE_EPOCH=${release_epoch} LC_ALL=C TZ=UTC)
set(release_files)

# release_build(NAME PRESET): the preset built in parts/NAME, here always
# without its tests, as the first commands of a part.
function(release_build name preset)
    set(build_commands
        COMMAND ${in_release_env} "${CMAKE_COMMAND}" --preset ${preset} -B "${parts}/${name}"
                -DTOLP_BUILD_TESTS=OFF -DTOLP_DEVELOPER_MODE=OFF -DTOLP_REPRODUCIBLE=ON
        COMMAND ${in_release_env} "${CMAKE_COMMAND}" --build "${parts}/${name}"
        PARENT_SCOPE)
endfunction()

# The parts take turns (the console pool), as each build uses every core.
# The Debian package is packed by cpack, which sorts what it packs.
release_build(deb package)
set(deb tolp_${PROJECT_VERSION}_${deb_arch}.deb)
add_custom_target(release_deb ALL ${build_commands}
    COMMAND ${in_release_env} cpack --config "${parts}/deb/CPackConfig.cmake" -B "${parts}/deb/packed"
    COMMAND "${CMAKE_COMMAND}" -E copy "${parts}/deb/packed/${deb}" "${PROJECT_BINARY_DIR}/${deb}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" USES_TERMINAL COMMENT "Release: ${deb}" VERBATIM)
set(release_files ${deb})

# release_zip(NAME PRESET FOLDER): the preset's install, stripped, in FOLDER
# of FOLDER.zip. cpack would list the files in the order of the file system,
# which differs between machines.
function(release_zip name preset folder)
    release_build(${name} ${preset})
    set(stage "${parts}/${name}/stage")
    add_custom_target(release_${name} ALL ${build_commands}
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${stage}"
        COMMAND ${in_release_env} "${CMAKE_COMMAND}" --install "${parts}/${name}" --strip
                --prefix "${stage}/${folder}"
        COMMAND ${in_release_env} "${CMAKE_COMMAND}" -D STAGE=${stage} -D NAME=${folder}
                -D EPOCH=${release_epoch} -D ZIP=${PROJECT_BINARY_DIR}/${folder}.zip
                -P "${PROJECT_SOURCE_DIR}/cmake/release_zip.cmake"
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" USES_TERMINAL COMMENT "Release: ${folder}.zip" VERBATIM)
    set(release_files ${release_files} ${folder}.zip PARENT_SCOPE)
endfunction()

release_zip(windows windows tolp-${PROJECT_VERSION}-windows-x86_64)
release_zip(web web tolp-${PROJECT_VERSION}-web)

set(tarball tolp-${PROJECT_VERSION}.tar.gz)
add_custom_target(release_source ALL
    COMMAND ${in_release_env} "${CMAKE_COMMAND}" -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -D STAGE_DIR=${parts}/source -D NAME=tolp-${PROJECT_VERSION} -D EPOCH=${release_epoch}
            -D TARBALL=${PROJECT_BINARY_DIR}/${tarball} -P "${PROJECT_SOURCE_DIR}/cmake/source_tarball.cmake"
    USES_TERMINAL
    COMMENT "Release: ${tarball}"
    VERBATIM)
list(APPEND release_files ${tarball})

add_custom_target(release_sums ALL
    COMMAND "${CMAKE_COMMAND}" -D "FILES=${release_files}" -D DIR=${PROJECT_BINARY_DIR}
            -P "${PROJECT_SOURCE_DIR}/cmake/sha256sums.cmake"
    COMMENT "Release: SHA256SUMS"
    VERBATIM)
add_dependencies(release_sums release_deb release_windows release_web release_source)
