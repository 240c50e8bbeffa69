#!/usr/bin/env bash
# Installs what the build needs and is not there yet. Safe to run again: it only acts on what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r pkg command _; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if [[ -n "${command:-}" && "$command" != \#* ]] && command -v "$command" >/dev/null 2>&1; then
        continue
    fi
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < tools/debian-packages.txt

if ((${#missing[@]})); then
    echo "bootstrap: installing ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        run=()
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        run=(sudo -n)
    else
        echo "bootstrap: these Debian packages are missing and I cannot install them (not root, no sudo):" >&2
        echo "    ${missing[*]}" >&2
        echo "bootstrap: install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${run[@]}" apt-get update -q >/dev/null
    "${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages (icons, fonts) from the committed lock file; reinstalled only when the lock changes.
if [[ -f package-lock.json ]]; then
    stamp=node_modules/.lock-stamp
    if [[ ! -f $stamp ]] || ! cmp -s package-lock.json "$stamp"; then
        echo "bootstrap: installing npm packages"
        npm ci --no-audit --no-fund --loglevel=error
        cp package-lock.json "$stamp"
    fi
fi
