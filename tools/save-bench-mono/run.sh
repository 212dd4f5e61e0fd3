#!/usr/bin/env bash
# Builds and runs the BinaryFormatter timing (SaveBench.cs) on the eight populated records.
#
#   tools/save-bench-mono/run.sh [folder of <Slot>.populated.b64]   (default: the project's fixtures)
#
# Needs mcs and mono (apt-get install -y mono-devel); without them it says so and exits 3.
# The record classes are those of the .NET peer (../shared/tools/nrbf-peer/Records.cs, or
# $NRBF_PEER_DIR); the assembly is named Assembly-CSharp, as the streams' library name needs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
fixtures="${1:-$root/tests/engine/serial/fixtures/nrbf}"
peer="${NRBF_PEER_DIR:-$root/../shared/tools/nrbf-peer}"

if ! command -v mcs >/dev/null 2>&1 || ! command -v mono >/dev/null 2>&1; then
  echo "save-bench-mono: Mono is not installed (apt-get install -y mono-devel); no BinaryFormatter times" >&2
  exit 3
fi
if [ ! -f "$peer/Records.cs" ]; then
  echo "save-bench-mono: no record classes at $peer/Records.cs (set NRBF_PEER_DIR)" >&2
  exit 3
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -optimize+ -warnaserror+ -langversion:7 -target:exe -out:"$work/Assembly-CSharp.exe" \
    -r:System.dll -r:System.Core.dll "$here/SaveBench.cs" "$peer/Records.cs" >&2
mono --optimize=all "$work/Assembly-CSharp.exe" "$fixtures"
