#!/usr/bin/env bash
# Builds Zolta Micro and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aucun écran disponible : Zolta Micro démarre sur un écran virtuel (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/zolta "$@"
fi
exec build/bin/zolta "$@"
