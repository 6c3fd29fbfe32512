#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the project's files whose names match the given globs (as
# `find -name` takes them), one a line, relative to the project's root: the
# tracked files in a git checkout, and every file of the tree in an
# unpacked release, which holds exactly the tracked files.  Fails when no
# file matches, so that a check over the list never passes by checking
# nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if (($# == 0)); then
  echo "usage: $0 GLOB..." >&2
  exit 2
fi

if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$root" ]]; then
  pathspecs=()
  for glob in "$@"; do
    pathspecs+=(":(glob)**/$glob")
  done
  files=$(git ls-files -- "${pathspecs[@]}")
else
  names=()
  for glob in "$@"; do
    names+=(${names:+-o} -name "$glob")
  done
  files=$(find . \( -path ./build -o -path ./.git \) -prune -o -type f \( "${names[@]}" \) -print |
    sed 's|^\./||' | LC_ALL=C sort)
fi

if [[ -z $files ]]; then
  echo "$0: no file in $root matches $*" >&2
  exit 1
fi
printf '%s\n' "$files"
