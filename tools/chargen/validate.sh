#!/usr/bin/env bash
# Validates every character file in content/assets/Meshes/ with the Khronos glTF validator.
# The validator is installed from npm into tools/chargen/.validator/ (git-ignored) on first use.
#   bash tools/chargen/validate.sh            exits non-zero if any file has an error
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
meshes="$here/../../content/assets/Meshes"
if [ ! -f .validator/node_modules/gltf-validator/package.json ]; then
    mkdir -p .validator
    npm install --prefix .validator --no-audit --no-fund --silent gltf-validator >/dev/null
fi
node "$here/validate.mjs" "$meshes"/*.glb
