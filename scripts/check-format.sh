#!/usr/bin/env bash
# Fails when clang-format (the repository's .clang-format) would change a C++ file of the
# tree, naming the files.
set -euo pipefail
cd "$(dirname "$0")/.."
changed=$(git ls-files -z -- '*.cpp' '*.h' |
  { xargs -0 clang-format --dry-run --Werror 2>&1 || true; } |
  sed -n -E 's/^([^:]+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$changed" ]; then
  echo "clang-format modifierait ces fichiers (lancez clang-format -i) :"
  sed 's/^/  /' <<<"$changed"
  exit 1
fi
echo "Mise en forme : aucun fichier à reformater."
