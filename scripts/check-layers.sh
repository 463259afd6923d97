#!/usr/bin/env bash
# Fails when a module includes a module above it. The modules, from the bottom:
# core → materiel → plans → print → app → ui, with sysinfo beside them over core.
# Reads the #include "module/..." lines of src/ and of each module's tests in tests/.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A below=(
  [core]="core"
  [materiel]="core materiel"
  [plans]="core materiel plans"
  [print]="core materiel plans print"
  [sysinfo]="core sysinfo"
  [app]="core materiel plans print sysinfo app"
  [ui]="core materiel plans print sysinfo app ui"
)

status=0
while IFS= read -r -d '' file; do
  module=${file#*/}
  module=${module%%/*}
  [[ -n ${below[$module]:-} ]] || continue
  while IFS=: read -r line target; do
    included=${target%%/*}
    # Not a module: a test helper, a generated header, a library.
    [[ -n ${below[$included]:-} ]] || continue
    if [[ " ${below[$module]} " != *" $included "* ]]; then
      echo "$file:$line: le module $module inclut \"$target\", d'un module au-dessus de lui"
      status=1
    fi
  done < <(awk -F'"' '/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ { print FNR ":" $2 }' "$file")
done < <(find src tests \( -name '*.h' -o -name '*.cpp' \) -print0)

if [[ $status -eq 0 ]]; then
  echo "Dépendances entre modules : aucune inclusion vers le haut."
fi
exit $status
