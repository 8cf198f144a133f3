#!/usr/bin/env bash
# Fails, naming the files, when a C++ source file of the tree deviates from .clang-format.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | while read -r f; do
  [ -f "$f" ] && echo "$f"
done)
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P 4 clang-format --dry-run 2>&1 || true)
bad=$(grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | tr -d ':' || true)
if [ -n "$bad" ]; then
  echo "These files deviate from .clang-format (run clang-format -i on them):"
  sed 's/^/  /' <<<"$bad"
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
