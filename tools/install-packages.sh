#!/bin/bash
# What one make command needs from Debian's packages, installed when missing.
#
#   tools/install-packages.sh "NEEDED ..." ["WANTED ..."]
#
# NEEDED: the command cannot go on without them. WANTED: tools that some
# tests use; each such test skips itself with a note where its tool is
# missing. As root, or with sudo, apt-get installs what is missing. Where
# neither can be used, what is missing is named: a NEEDED package stops the
# command, a WANTED one does not.
set -u
needed=${1:-}
wanted=${2:-}

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "make: not a Debian system: the packages are not checked (see the README's dependency table)" >&2
  exit 0
fi
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing_needed=""
missing_wanted=""
for p in $needed; do installed "$p" || missing_needed="$missing_needed $p"; done
for p in $wanted; do installed "$p" || missing_wanted="$missing_wanted $p"; done
missing="$missing_needed$missing_wanted"
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo=sudo
else
  sudo=none
fi
if [ "$sudo" != none ]; then
  echo "installing:$missing"
  if $sudo env DEBIAN_FRONTEND=noninteractive apt-get update &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing; then
    exit 0
  fi
  echo "make: apt-get could not install:$missing" >&2
else
  echo "make: not root and no sudo: nothing can be installed here" >&2
fi
if [ -n "$missing_needed" ]; then
  echo "make: missing:$missing_needed (needed; as root: apt-get install$missing)" >&2
  exit 1
fi
echo "make: missing:$missing_wanted (the tests that use them skip themselves; as root: apt-get install$missing_wanted)" >&2
exit 0
