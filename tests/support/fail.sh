# shellcheck shell=bash
# Sourced by the shell tests: the two ways a check fails, named apart.
#   fail MESSAGE...            says "FAIL: MESSAGE" and stops the test
#   record_failure MESSAGE...  says "FAIL: MESSAGE" and goes on to the next
#                              check; the test ends with "exit $status"
# A test that wants more said before it stops defines fail itself, to say
# that and then stop.
# shellcheck disable=SC2034 # the test's own, which it exits with
status=0
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
record_failure() {
  echo "FAIL: $*"
  # shellcheck disable=SC2034 # the test's own, which it exits with
  status=1
}
