# shellcheck shell=bash
# Sourced: host_mirror SUITE prints the mirror that this machine's apt reads
# SUITE (bookworm, bookworm-security, ...) from, or nothing if it has none.
host_mirror() {
  apt-get indextargets --format '$(RELEASE) $(REPO_URI)' | awk -v suite="$1" '$1 == suite { print $2; exit }'
}
