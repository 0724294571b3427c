#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake make ninja-build g++ libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev pkg-config ccache
    libpq-dev postgresql postgresql-contrib libcairo2-dev libpango1.0-dev fonts-dejavu-core
    fonts-noto-core qt6-base-dev xvfb xdotool x11-utils openbox poppler-utils qpdf tidy)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
fi
