"""The runner, on the bones of the ZuvoPlayer template's Character."""
import rigs
import shapes as s
from character import Character, rigid
from looks import WHITE, SKIN, HAIR, GOLD, on, face, add_clips


RUNNER_JOINTS = ["Body", "Body/Hips", "Body/Hips/Spine", "Body/Hips/Spine/Head",
                 "Body/Hips/Spine/ArmL", "Body/Hips/Spine/ArmL/HandL",
                 "Body/Hips/Spine/ArmR", "Body/Hips/Spine/ArmR/HandR",
                 "Body/Hips/LegL", "Body/Hips/LegR"]
SHIRT, PANTS, SHOE = (0.2, 0.62, 0.98), (0.26, 0.24, 0.52), (0.98, 0.36, 0.3)


def runner():
    rig = rigs.load(("template", "ZuvoPlayer.json", "ZuvoPlayer/Mover/Character"), RUNNER_JOINTS)
    ch = Character("Runner.glb", rig, "ZuvoPlayer.json (Character)", "Character")
    # On Body, not Character: Character also holds the ragdoll's Head, ArmL, ... bodies.
    b = ch.body("Body", worn_by="Body")
    W = lambda j: rigid(rig, j)
    s.blob(b, (0.23, 0.14, 0.15), on(rig, "Hips", (0, -0.01, 0)), PANTS, W("Hips"), 12, 6, power=3)
    s.blob(b, (0.24, 0.035, 0.158), on(rig, "Hips", (0, 0.1, 0)), GOLD, W("Hips"), 12, 4, power=3)
    s.blob(b, (0.25, 0.29, 0.155), on(rig, "Spine", (0, 0.29, 0)), SHIRT, W("Spine"), 12, 8, power=2.6, taper=-0.12)
    s.prism(b, 10, 0.065, 0.03, on(rig, "Spine", (0, 0.36, 0.15), (90, 0, 0)), GOLD, W("Spine"))
    s.limb(b, (0, -0.06, 0), (0, 0.08, 0), 0.065, SKIN, W("Head"), segments=8, rings=2, frame=rig.frame("Head"))
    s.blob(b, (0.2, 0.205, 0.19), on(rig, "Head", (0, 0.23, 0)), SKIN, W("Head"), 14, 10)
    s.blob(b, (0.212, 0.13, 0.2), on(rig, "Head", (0, 0.315, -0.02), (-8, 0, 0)), HAIR, W("Head"), 14, 7)
    s.blob(b, (0.195, 0.17, 0.13), on(rig, "Head", (0, 0.22, -0.085)), HAIR, W("Head"), 12, 7)
    s.blob(b, (0.07, 0.05, 0.09), on(rig, "Head", (0.07, 0.41, 0.08), (30, 0, -20)), HAIR, W("Head"), 8, 4)
    for side in (-1, 1):
        s.blob(b, (0.035, 0.05, 0.03), on(rig, "Head", (side * 0.2, 0.22, 0)), SKIN, W("Head"), 8, 4)
    face(b, rig.frame("Head"), W("Head"), (0, 0.23, 0), 0.2)
    for side, arm, hand, leg in ((-1, "ArmL", "HandL", "LegL"), (1, "ArmR", "HandR", "LegR")):
        s.limb(b, (0, 0.0, 0), (0, -0.14, 0), 0.088, SHIRT, W(arm), 0.078, 10, 4, frame=rig.frame(arm))
        s.limb(b, (0, -0.15, 0), (0, -0.42, 0), 0.055, SKIN, W(arm), segments=8, rings=4, frame=rig.frame(arm))
        s.blob(b, (0.07, 0.078, 0.066), on(rig, hand, (0, -0.01, 0)), SKIN, W(hand), 8, 6)
        s.limb(b, (0, -0.03, 0), (0, -0.74, 0), 0.095, PANTS, W(leg), 0.08, 10, 4, frame=rig.frame(leg))
        s.blob(b, (0.092, 0.068, 0.155), on(rig, leg, (0, -0.815, 0.05)), SHOE, W(leg), 10, 6, power=3)
        s.blob(b, (0.094, 0.022, 0.158), on(rig, leg, (0, -0.875, 0.05)), WHITE, W(leg), 10, 4, power=4)
    add_clips(ch, "Anim/RunnerController.json")
    return ch
