#!/usr/bin/env bash
# Serves build/web/ on 127.0.0.1 (default port 8080): `scripts/web.sh serve [PORT]` runs this.
# Usage: web_serve.sh [PORT] [--dir DIR] [--quiet]
set -euo pipefail
exec python3 "$(dirname "$0")/web_serve.py" "$@"
