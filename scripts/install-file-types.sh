#!/usr/bin/env bash
# Installs the program's desktop entry, the file types of its documents and
# their icons (in the hicolor theme) for the current user (or, with --system,
# for all users), so that a double click on a document starts the program or
# hands the file to the running one. Run once after installing the program;
# --uninstall removes them.
# --exec PATH writes the program's full path into the desktop entry (by
# default the entry runs "druxw" from the PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="${XDG_DATA_HOME:-$HOME/.local/share}"
exec_path=""
if [ "${1:-}" = "--system" ]; then prefix=/usr/share; shift; fi
if [ "${1:-}" = "--exec" ]; then exec_path="$2"; shift 2; fi
apps="$prefix/applications"
mime="$prefix/mime"
icons="$prefix/icons/hicolor"
# The document types, one icon each (named after the type, "/" as "-").
types=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' resources/shell/drux-mime.xml | tr '/' '-')
if [ "${1:-}" = "--uninstall" ]; then
  rm -f "$apps/druxw.desktop" "$mime/packages/drux-mime.xml" "$icons/scalable/apps/druxw.svg"
  for t in $types; do rm -f "$icons/scalable/mimetypes/$t.svg"; done
else
  mkdir -p "$icons/scalable/apps" "$icons/scalable/mimetypes"
  install -m 644 resources/icons/druxw.svg "$icons/scalable/apps/druxw.svg"
  for t in $types; do install -m 644 resources/icons/drux-document.svg "$icons/scalable/mimetypes/$t.svg"; done
  mkdir -p "$apps" "$mime/packages"
  install -m 644 resources/shell/druxw.desktop "$apps/druxw.desktop"
  if [ -n "$exec_path" ]; then
    # Quote the path for the desktop entry's Exec key: inside the quotes a
    # backslash is four backslashes, and " ` $ take two in front.
    quoted=$(printf '%s' "$exec_path" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g')
    # ... and for the replacement text of sed.
    sedsafe=$(printf '%s' "$quoted" | sed -e 's/[&|\\]/\\&/g')
    sed -i -e "s|^Exec=druxw |Exec=\"$sedsafe\" |" "$apps/druxw.desktop"
  fi
  install -m 644 resources/shell/drux-mime.xml "$mime/packages/drux-mime.xml"
fi
command -v update-mime-database >/dev/null && update-mime-database "$mime" || true
command -v update-desktop-database >/dev/null && update-desktop-database "$apps" || true
