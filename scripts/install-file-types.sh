#!/usr/bin/env bash
# Installs the program's desktop entry and the file types of its documents
# for the current user (or, with --system, for all users), so that a double
# click on a document starts the program or hands the file to the running
# one. Run once after installing the program; --uninstall removes them.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="${XDG_DATA_HOME:-$HOME/.local/share}"
if [ "${1:-}" = "--system" ]; then prefix=/usr/share; shift; fi
apps="$prefix/applications"
mime="$prefix/mime"
if [ "${1:-}" = "--uninstall" ]; then
  rm -f "$apps/druxw.desktop" "$mime/packages/drux-mime.xml"
else
  mkdir -p "$apps" "$mime/packages"
  install -m 644 resources/shell/druxw.desktop "$apps/druxw.desktop"
  install -m 644 resources/shell/drux-mime.xml "$mime/packages/drux-mime.xml"
fi
command -v update-mime-database >/dev/null && update-mime-database "$mime" || true
command -v update-desktop-database >/dev/null && update-desktop-database "$apps" || true
