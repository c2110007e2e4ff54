#!/bin/sh
# tolp-analyze --review on input that no transcript is: standard input that
# is a folder or closed (status 1, as for a file that cannot be read), and
# endless input, refused once more than any transcript holds has been read
# (status 2). Each ends at once with one line on standard error.
program=$1
too_large="larger than any game's transcript (more than 5.4 MiB)"
refuses() {
    status_expected=$1
    expected="tolp-analyze: $2"
    shift 2
    said=$("$@" 2>&1 >/dev/null)
    status=$?
    if [ "$status" != "$status_expected" ] || [ "$said" != "$expected" ]; then
        echo "$*: expected status $status_expected and \"$expected\", got status $status and \"$said\""
        exit 1
    fi
}
refuses 1 "cannot read standard input: Is a directory" sh -c '"$0" --review </' "$program"
refuses 1 "cannot read standard input: Bad file descriptor" sh -c '"$0" --review <&-' "$program"
refuses 2 "/dev/zero: $too_large" "$program" --review /dev/zero
refuses 2 "standard input: $too_large" sh -c '"$0" --review </dev/urandom' "$program"
refuses 2 "standard input: $too_large" sh -c 'yes | "$0" --review' "$program"
echo "5 inputs refused"
