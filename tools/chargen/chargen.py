#!/usr/bin/env python3
"""Writes the game's characters as binary glTF 2.0 files into content/assets/Meshes/.

Each character is built from rounded low-poly shapes on the rig that today's content already
animates (joint names, parents and rest transforms are read from the templates and levels), with
the animator's clips as glTF animations named after their states.

Usage: chargen.py [--check] [--preview OUT_DIR] [--out DIR]
  --check            write nothing; fail naming every committed file that differs from what it
                     would write (or is missing, or is no longer written)
  --preview OUT_DIR  also draw a PNG of each written file into OUT_DIR
  --out DIR          write to (or check) DIR instead of content/assets/Meshes
Plain Python 3, standard library only.
"""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import characters  # noqa: E402
import preview  # noqa: E402
from rigs import ASSETS  # noqa: E402

ROOT = ASSETS.parents[1]

MESHES = ASSETS / "Meshes"
# How a preview shows each file: the clip of its third panel, the scale the template puts on
# the root object, which way it faces, what starts hidden in content, and alternatives.
PREVIEW = {
    "Runner.glb": dict(clip="Run"),
    "Zombie.glb": dict(clip="Run", hide=["BodySkin1Mesh", "BodySkin2Mesh", "BodyHitMesh", "BodyRunAway0Mesh",
                                         "BodyRunAway1Mesh", "BodyRunAway2Mesh", "Crown"]),
    "ZombieBoss.glb": dict(clip="Run", hide=["BodyHitMesh", "Crown"]),
    "Soldier.glb": dict(clip="Sad", root_scale=0.8),
    "RivalGuard.glb": dict(),
    "King.glb": dict(clip="Punch"),
    "Boss.glb": dict(clip="Punch"),
    "Judge.glb": dict(clip="Happy", root_scale=1.4, yaw=180,
                      hide=["Golden0", "Golden1", "Golden2", "Wire0", "Wire1", "Wire2", "Lipstick", "Glitter"]),
    "Opponent.glb": dict(clip="Idle", one_of=["HandRock", "HandPaper", "HandScissors"]),
}


def shown(path):
    try:
        return str(path.resolve().relative_to(ROOT))
    except ValueError:
        return str(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--preview", metavar="OUT_DIR")
    ap.add_argument("--out", metavar="DIR", type=pathlib.Path, default=MESHES)
    args = ap.parse_args(argv)
    meshes = args.out

    outputs = {ch.file: (ch, ch.write()) for ch in characters.all_characters()}
    if args.check:
        stale = sorted(f for f, (_, data) in outputs.items()
                       if not (meshes / f).is_file() or (meshes / f).read_bytes() != data)
        extra = sorted(p.name for p in meshes.glob("*.glb") if p.name not in outputs) if meshes.is_dir() else []
        for f in stale: print("chargen: %s differs from what the tool writes" % shown(meshes / f))
        for f in extra: print("chargen: %s is no longer written by the tool" % shown(meshes / f))
        if stale or extra:
            print("chargen: run python3 tools/chargen/chargen.py to regenerate")
            return 1
        print("chargen: %d character files up to date" % len(outputs))
        return 0

    meshes.mkdir(parents=True, exist_ok=True)
    for f, (ch, data) in outputs.items():
        path = meshes / f
        if not path.is_file() or path.read_bytes() != data:
            path.write_bytes(data)
        print("%-14s %5d triangles %7d bytes  %s" % (f, ch.triangles(), len(data), ch.template))
    if args.preview:
        out = pathlib.Path(args.preview)
        out.mkdir(parents=True, exist_ok=True)
        for f, (ch, data) in outputs.items():
            image, clip = preview.picture(data, **PREVIEW.get(f, {}))
            target = out / (f[:-4] + ".png")
            target.write_bytes(image)
            print("preview: %s (%s)" % (target, clip or "rest pose"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
