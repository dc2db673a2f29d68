#!/usr/bin/env bash
# Fails when a C++ file of the tree does not follow the root .clang-format, and names each one.
# The formatter is Debian's clang-format 14 (scripts/bootstrap.sh installs it): another version
# may lay the same code out differently. To mend a file: clang-format-14 -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${PB_CLANG_FORMAT:-clang-format-14}

# The tracked sources in a checkout, else every source under the tree's own folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "*.cpp" "*.h" | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(find Classes engine host assets tests bench docs -name '*.cpp' -o -name '*.h' | sort)
fi

# One run over every file; each file it would change is named in its complaints.
mapfile -t unformatted < <("$format" --dry-run -Werror "${files[@]}" 2>&1 >/dev/null |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: ${#unformatted[@]} of ${#files[@]} C++ files do not follow .clang-format ($format -i FILE mends one):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} C++ files follow .clang-format"
