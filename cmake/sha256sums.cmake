# Writes DIR/SHA256SUMS for the FILES in DIR, in the format `sha256sum -c`
# reads, in the order of their names' bytes.
list(SORT FILES)
set(sums "")
foreach(file IN LISTS FILES)
    file(SHA256 "${DIR}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${DIR}/SHA256SUMS" "${sums}")
message(STATUS "${DIR}/SHA256SUMS:\n${sums}")
