#!/usr/bin/env bash
# Installs the Debian packages that pelto builds with, and any others named as arguments; fast
# when they are all present.
set -euo pipefail
packages=(g++ cmake make librdkit-dev libinchi-dev libboost-dev libboost-filesystem-dev "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
