#!/bin/sh
# expect_exit.sh CODE PATTERN COMMAND...: runs COMMAND with empty standard input and passes when
# it exits with CODE and its standard error matches PATTERN (grep -E).
code=$1; pattern=$2; shift 2
err=$("$@" </dev/null 2>&1 >/dev/null)
got=$?
if [ "$got" -ne "$code" ]; then echo "exit $got, expected $code; stderr: $err"; exit 1; fi
if ! printf '%s\n' "$err" | grep -Eq -- "$pattern"; then echo "stderr does not match '$pattern': $err"; exit 1; fi
exit 0
