#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming them, when any of the project's source, build or script
# files lacks an SPDX-License-Identifier line among its first five lines.
set -euo pipefail
tests=$(cd "$(dirname "$0")/.." && pwd)
files=$("$tests/source_files.sh" '*.c' '*.cpp' '*.h' '*.hpp' '*.cmake' '*.in' 'CMakeLists.txt' \
  'Makefile' '*.sh' '*.py' '*.pyi' '*.toml' '*.1' 'run' '.clang-format' '.clang-tidy')
cd "$tests/.."

unmarked=()
while IFS= read -r file; do
  head -n 5 "$file" | grep -q 'SPDX-License-Identifier: MIT' || unmarked+=("$file")
done <<<"$files"

if ((${#unmarked[@]})); then
  printf 'no SPDX-License-Identifier line in:\n' >&2
  printf '  %s\n' "${unmarked[@]}" >&2
  exit 1
fi
echo "$(wc -l <<<"$files") files carry the licence line"
