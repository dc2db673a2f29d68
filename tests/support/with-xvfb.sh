#!/usr/bin/env bash
# Runs a command against a virtual X display of its own. Xvfb picks a free display
# number itself (-displayfd), so runs side by side never share or race for one, as
# `xvfb-run -a` can. -noreset: the server stays up between the command's windows.
set -euo pipefail
dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$dir/display" 2>"$dir/log" &
server=$!
# The number arrives once the server accepts clients; end of file means it gave up.
read -r display <"$dir/display" || true
if [ -z "${display:-}" ]; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
# PB_VIRTUAL_DISPLAY tells the window tests that the display's GL is Mesa's, drawn on the processor.
DISPLAY=":$display" PB_VIRTUAL_DISPLAY=1 "$@"
