#!/usr/bin/env bash
# Peak memory and time of the spreadsheet import from the command line, on generated files:
#
#   bench/import-csv.sh [ZOLTA] [LIGNES]     (build/bin/zolta, 1000000 by default)
#
#   grand    LIGNES rows of five short fields (about 45 bytes a row), all imported into a
#            new base: the preview, then the import;
#   rejete   the same rows and one more without a name: the command imports nothing, so
#            only the preview runs;
#   cellule  one row whose "Bureau" holds 50 MB, imported.
#
# The memory is the maximum resident size of the process (/usr/bin/time, %M).
set -euo pipefail
ZOLTA=$(realpath "${1:-build/bin/zolta}")
LIGNES=${2:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" "$LIGNES" <<'PY'
import sys
dossier, n = sys.argv[1], int(sys.argv[2])
entete = "Nom;Numéro de série;Bâtiment;Étage;Bureau\r\n".encode()
lignes = b"".join(b"PC-%07d;SN-%07d;B\xc3\xa2t A;%d;Bureau %d\r\n" % (i, i, i % 9, i % 500)
                  for i in range(n))
with open(f"{dossier}/grand.csv", "wb") as f:
    f.write(entete + lignes)
with open(f"{dossier}/rejete.csv", "wb") as f:
    f.write(entete + lignes + b";SN-X;;;\r\n")
with open(f"{dossier}/cellule.csv", "wb") as f:
    f.write(entete + b"PC-1;SN-1;A;1;" + b"x" * (50 << 20) + b"\r\n")
PY
printf '| Cas | Fichier | Base écrite | Mémoire max. | Mémoire / fichier | Temps (wall) |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for cas in grand rejete cellule; do
  (cd "$dir" && /usr/bin/time -o "$cas.time" -f '%M %e' env QT_QPA_PLATFORM=offscreen \
    "$ZOLTA" --import-csv "$cas.mkb" "$cas.csv" >/dev/null 2>"$cas.err") || true
  read -r ko secondes < <(tail -n 1 "$dir/$cas.time")
  taille=$(stat -c %s "$dir/$cas.csv")
  base=$( [ -f "$dir/$cas.mkb" ] && stat -c %s "$dir/$cas.mkb" || echo 0)
  awk -v c="$cas" -v t="$taille" -v b="$base" -v k="$ko" -v s="$secondes" 'BEGIN {
    printf "| %s | %.1f Mo | %.1f Mo | %.0f Mo | %.1f | %s s |\n", c, t / 1048576, b / 1048576,
      k / 1024, k * 1024 / t, s }'
done
