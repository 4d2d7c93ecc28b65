"""The zombie: four looks of one skinned body, the loose pieces dismemberment throws, the boss
crown; and the big crowned boss zombie on the same bones, scaled up."""
import rigs
import shapes as s
from character import Character, rigid
from looks import WHITE, GOLD, on, shade, add_clips
from shapes import Place


ZOMBIE_JOINTS = ["Rig", "Rig/Pelvis", "Rig/Pelvis/Chest", "Rig/Pelvis/Chest/Head",
                 "Rig/Pelvis/Chest/UpArmL", "Rig/Pelvis/Chest/UpArmL/LowArmL",
                 "Rig/Pelvis/Chest/UpArmR", "Rig/Pelvis/Chest/UpArmR/LowArmR",
                 "Rig/Pelvis/LegL", "Rig/Pelvis/LegR"]
# Skin and shirt of each of the three looks, then the one shown while hit.
# Greyer than the template's pieces, so they read as dead even in the sun of a runner course.
# Each is worn by the look object that shows it; its skin pieces, named as the bones, are the joints.
ZOMBIE_LOOKS = [("Body", "Skins/Skin0", (0.5, 0.6, 0.44), (0.42, 0.30, 0.55)),
                ("BodySkin1", "Skins/Skin1", (0.56, 0.58, 0.47), (0.60, 0.35, 0.25)),
                ("BodySkin2", "Skins/Skin2", (0.46, 0.55, 0.52), (0.30, 0.42, 0.60)),
                ("BodyHit", "HitSkins/HitSkin0", (0.55, 0.55, 0.42), (0.55, 0.05, 0.06))]
# Zombies that flee wear yellow, so a player tells them from the ones that chase
# (`ZombieRunAway.json` puts these on its three looks).
ZOMBIE_LOOKS += [("BodyRunAway%d" % k, "Skins/Skin%d" % k, skin, shirt) for k, (skin, shirt) in
                 enumerate((((0.5, 0.6, 0.44), (0.92, 0.78, 0.22)), ((0.56, 0.58, 0.47), (0.95, 0.66, 0.18)),
                            ((0.46, 0.55, 0.52), (0.85, 0.85, 0.3))))]
TROUSERS, BLOOD, CLAW = (0.4, 0.35, 0.32), (0.6, 0.06, 0.08), (0.9, 0.88, 0.72)
HEAD_UP = 0.16  # the head piece's centre above its bone, as the skin pieces wear it
ARMOUR_STEEL, ARMOUR_TRIM = (0.62, 0.65, 0.72), (0.42, 0.44, 0.5)
# The armoured zombies' plates, each worn on a bone and thrown loose when struck off: (name, bone).
ARMOUR = [("Helmet", "Head"), ("PauldronL", "UpArmL"), ("PauldronR", "UpArmR"), ("GreaveL", "LegL"),
          ("GreaveR", "LegR"), ("Breastplate", "Chest")]


def zombie_head(mesh, frame, weigh, skin):
    s.blob(mesh, (0.185, 0.19, 0.175), Place((0, 0, 0)).then(frame), skin, weigh, 10, 7)
    s.blob(mesh, (0.16, 0.05, 0.07), Place((0, 0.075, 0.125), (-10, 0, 0)).then(frame), shade(skin, 0.7), weigh, 8, 3)
    for side in (-1, 1):
        s.blob(mesh, (0.045, 0.038, 0.02), Place((side * 0.068, 0.03, 0.168)).then(frame), (1.0, 0.92, 0.3),
               weigh, 6, 3)
        s.box(mesh, (0.02, 0.02, 0.01), Place((side * 0.064, 0.027, 0.188)).then(frame), (0.7, 0.05, 0.05), weigh)
        s.box(mesh, (0.09, 0.024, 0.03), Place((side * 0.07, 0.09, 0.165), (0, 0, side * 24)).then(frame),
              shade(skin, 0.4), weigh)
        s.prism(mesh, 3, 0.02, 0.05, Place((side * 0.028, -0.085, 0.18), (180, 0, 0)).then(frame), WHITE, weigh,
                radius_top=0)
    s.blob(mesh, (0.078, 0.048, 0.03), Place((0, -0.09, 0.158)).then(frame), (0.28, 0.04, 0.07), weigh, 8, 3)
    for x, z, lean in ((-0.06, 0.02, -25), (0.03, -0.04, 15), (0.08, 0.05, 30)):
        s.prism(mesh, 3, 0.035, 0.12, Place((x, 0.2, z), (0, 0, lean)).then(frame), (0.2, 0.2, 0.17), weigh,
                radius_top=0)


def zombie_upper_arm(mesh, frame, weigh, skin, shirt):
    s.limb(mesh, (0, 0.0, 0), (0, -0.1, 0), 0.08, shirt, weigh, 0.075, 6, 2, frame)
    for k in range(2):
        s.prism(mesh, 3, 0.035, 0.07, Place((0.05 * (2 * k - 1), -0.16, 0.04), (180, 0, 0)).then(frame), shirt,
                weigh, radius_top=0)
    s.limb(mesh, (0, -0.1, 0), (0, -0.3, 0), 0.058, skin, weigh, 0.054, 6, 2, frame)


def zombie_lower_arm(mesh, frame, weigh, skin):
    s.limb(mesh, (0, -0.02, 0), (0, -0.26, 0), 0.053, skin, weigh, 0.048, 6, 2, frame)
    s.blob(mesh, (0.07, 0.064, 0.05), Place((0, -0.33, 0)).then(frame), skin, weigh, 6, 4)
    for x in (-0.036, 0, 0.036):
        s.prism(mesh, 3, 0.017, 0.06, Place((x, -0.405, 0.01), (180, 0, 0)).then(frame), CLAW, weigh, radius_top=0)


def armour_plate(mesh, name):
    """One plate in its own frame, filling the box its template gives it (size 1 there)."""
    if name == "Helmet":
        s.blob(mesh, (0.2, 0.13, 0.2), Place((0, 0.0, 0)), ARMOUR_STEEL, None, 10, 5, taper=0.15)
        s.blob(mesh, (0.215, 0.025, 0.215), Place((0, -0.085, 0)), ARMOUR_TRIM, None, 10, 3)
        s.blob(mesh, (0.025, 0.05, 0.17), Place((0, 0.11, 0)), ARMOUR_TRIM, None, 6, 4)
    elif name.startswith("Pauldron"):
        s.blob(mesh, (0.11, 0.08, 0.11), Place(), ARMOUR_STEEL, None, 8, 5, power=2.6, taper=0.2)
        s.blob(mesh, (0.115, 0.02, 0.115), Place((0, -0.06, 0)), ARMOUR_TRIM, None, 8, 3)
    elif name.startswith("Greave"):
        s.blob(mesh, (0.105, 0.18, 0.105), Place(), ARMOUR_STEEL, None, 8, 5, power=3)
        s.blob(mesh, (0.11, 0.025, 0.11), Place((0, 0.12, 0)), ARMOUR_TRIM, None, 8, 3)
    else:
        s.blob(mesh, (0.27, 0.25, 0.17), Place(), ARMOUR_STEEL, None, 10, 6, power=3, taper=-0.12)
        s.blob(mesh, (0.03, 0.2, 0.03), Place((0, 0.0, 0.16)), ARMOUR_TRIM, None, 6, 4)
        for side in (-1, 1):
            s.blob(mesh, (0.025, 0.025, 0.015), Place((side * 0.17, 0.16, 0.165)), ARMOUR_TRIM, None, 6, 3)


def armour(ch, template, root):
    """The plates worn (on nodes under their bones, where the template wears them) and loose."""
    placed = rigs.load(("template", template, root), [], ["Armour/" + name for name, _ in ARMOUR])
    for k, (name, bone) in enumerate(ARMOUR):
        armour_plate(ch.piece(name, name, parent=bone, at=placed.pieces[name].t), name)
        armour_plate(ch.piece("Loose" + name, "Loose" + name, at=(-0.8 - 0.3 * (k % 2), 1.7 - 0.45 * (k // 2), 0)),
                     name)


def boss_head_dress(mesh, frame, weigh):
    """A tall spiked crown, glowing red eyes and a dark jaw, so the boss reads at a distance."""
    s.crown(mesh, 0.17, 0.2, 5, Place((0, 0.12, 0)).then(frame), GOLD, weigh)
    s.blob(mesh, (0.035, 0.035, 0.025), Place((0, 0.2, 0.17)).then(frame), (0.9, 0.1, 0.2), weigh, 6, 4)
    for side in (-1, 1):
        s.blob(mesh, (0.05, 0.045, 0.025), Place((side * 0.068, 0.03, 0.172)).then(frame), (1.0, 0.15, 0.1),
               weigh, 6, 3)
    s.box(mesh, (0.2, 0.05, 0.05), Place((0, -0.09, 0.15)).then(frame), (0.2, 0.05, 0.07), weigh)


def zombie_body(ch, name, look, skin, shirt, boss=False):
    rig = ch.rig
    b = ch.body(name, worn_by=look)
    W = lambda j: rigid(rig, j)
    s.blob(b, (0.22, 0.13, 0.14), on(rig, "Pelvis"), TROUSERS, W("Pelvis"), 8, 5, power=3)
    s.blob(b, (0.25, 0.28, 0.15), on(rig, "Chest", (0, 0.3, 0)), shirt, W("Chest"), 8, 6, power=2.6, taper=-0.1)
    for k in range(4):
        s.prism(b, 3, 0.055, 0.09, on(rig, "Chest", (-0.15 + 0.1 * k, 0.03, 0.1 if k % 2 else 0.08), (180, 0, 0)),
                shirt, W("Chest"), radius_top=0)
    s.blob(b, (0.09, 0.07, 0.02), on(rig, "Chest", (0.09, 0.38, 0.145), (0, 0, 20)), shade(shirt, 0.6), W("Chest"), 6, 3)
    s.limb(b, (0, -0.02, 0), (0, 0.06, 0), 0.07, skin, W("Head"), segments=6, rings=2, frame=rig.frame("Head"))
    zombie_head(b, on(rig, "Head", (0, HEAD_UP, 0)), W("Head"), skin)
    if boss: boss_head_dress(b, on(rig, "Head", (0, HEAD_UP, 0)), W("Head"))
    for side in "LR":
        zombie_upper_arm(b, rig.frame("UpArm" + side), W("UpArm" + side), skin, shirt)
        zombie_lower_arm(b, rig.frame("LowArm" + side), W("LowArm" + side), skin)
        leg = "Leg" + side
        s.limb(b, (0, -0.03, 0), (0, -0.76, 0), 0.095, TROUSERS, W(leg), 0.08, 6, 2, frame=rig.frame(leg))
        for k in range(2):
            s.prism(b, 3, 0.04, 0.06, on(rig, leg, (0.05 * (2 * k - 1), -0.79, 0.06), (180, 0, 0)), TROUSERS, W(leg),
                    radius_top=0)
        s.blob(b, (0.08, 0.055, 0.13), on(rig, leg, (0, -0.86, 0.04)), shade(skin, 0.8), W(leg), 6, 4, power=2.5)


def zombie():
    rig = rigs.load(("template", "Zombie.json", "Zombie"), ZOMBIE_JOINTS, ["BossSkins/BossSkin0/Crown"])
    ch = Character("Zombie.glb", rig, "Zombie.json", "Zombie")
    # Rig only groups the bones; the looks that wear the skin hold no object called Rig.
    ch.unskinned.add("Rig")
    for name, look, skin, shirt in ZOMBIE_LOOKS:
        zombie_body(ch, name, look, skin, shirt)
    skin, shirt = ZOMBIE_LOOKS[0][2], ZOMBIE_LOOKS[0][3]
    loose_pieces(ch, skin, shirt)
    # Worn on the head bone at the offset the boss look gives it.
    crown = ch.piece("Crown", "Crown", parent="Head", at=rig.pieces["Crown"].t)
    s.crown(crown, 0.15, 0.15, 5, Place((0, -0.07, 0)), GOLD, None)
    s.blob(crown, (0.03, 0.03, 0.02), Place((0, -0.02, 0.155)), (0.9, 0.1, 0.2), None, 6, 4)
    armour(ch, "ZombieArmoured.json", "ZombieArmoured")
    add_clips(ch, "Anim/ZombieController.json")
    return ch


# The boss's two looks: purple skin and a red shirt, and brighter while hit.
BOSS_LOOKS = [("Body", "Skins/Skin0", (0.52, 0.5, 0.62), (0.62, 0.1, 0.12)),
              ("BodyHit", "HitSkins/HitSkin0", (0.64, 0.6, 0.7), (0.85, 0.1, 0.12))]


def zombie_boss():
    """The boss stands on the zombie's bones under a uniformly scaled Rig: its shapes are the
    zombie's, built on the unscaled bones and then grown by the Rig's scale."""
    rig = rigs.load(("template", "ZombieBoss.json", "ZombieBoss"), ZOMBIE_JOINTS, ["BossSkins/BossSkin0/Crown"])
    plain = rigs.load(("template", "Zombie.json", "Zombie"), ZOMBIE_JOINTS)
    grow = rig.by_name["Rig"].s
    if len(set(grow)) != 1 or any(rig.by_name[j].local != plain.by_name[j].local for j in plain.by_name if j != "Rig"):
        raise SystemExit("chargen: ZombieBoss.json: the boss must stand on the zombie's bones under a uniform Rig scale")
    ch = Character("ZombieBoss.glb", plain, "ZombieBoss.json", "ZombieBoss")
    ch.unskinned.add("Rig")
    for name, look, skin, shirt in BOSS_LOOKS:
        zombie_body(ch, name, look, skin, shirt, boss=True)
    skin, shirt = BOSS_LOOKS[0][2], BOSS_LOOKS[0][3]
    head = loose_pieces(ch, skin, shirt)
    boss_head_dress(head, Place(), None)
    crown = ch.piece("Crown", "Crown", parent="Head", at=rig.pieces["Crown"].t)
    s.crown(crown, 0.15, 0.15, 5, Place((0, -0.07, 0)), GOLD, None)
    armour(ch, "ZombieBossArmoured.json", "ZombieBossArmoured")
    # The skin and the loose pieces, which fly free at the template's scale 1, grow with the Rig;
    # what is worn on a bone (the crown, the armour) grows with the bone in the game.
    worn = {"Crown"} | {name for name, _ in ARMOUR}
    for mesh in ch.bodies + [p.mesh for p in ch.pieces if p.node not in worn]:
        mesh.positions = [[c * grow[0] for c in p] for p in mesh.positions]
    ch.rig = rig
    add_clips(ch, "Anim/ZombieController.json")
    return ch


def loose_pieces(ch, skin, shirt):
    """The pieces dismemberment throws; returns the head, for a look to dress."""
    # Loose pieces have their origin at the piece's centre, as the template's loose objects do,
    # and a raw end where they tore off. They are laid out beside the body only for viewing.
    head = ch.piece("LooseHead", "LooseHead", at=(0.8, 1.6, 0))
    zombie_head(head, Place(), None, skin)
    s.blob(head, (0.08, 0.03, 0.08), Place((0, -0.19, 0)), BLOOD, None, 8, 4)
    for k, side in enumerate("LR"):
        up = ch.piece("LooseUpArm" + side, "LooseUpArm" + side, at=(0.8 + 0.25 * k, 1.0, 0))
        zombie_upper_arm(up, Place((0, 0.15, 0)), None, skin, shirt)
        s.blob(up, (0.06, 0.02, 0.06), Place((0, 0.15, 0)), BLOOD, None, 8, 4)
        low = ch.piece("LooseLowArm" + side, "LooseLowArm" + side, at=(0.8 + 0.25 * k, 0.4, 0))
        zombie_lower_arm(low, Place((0, 0.15, 0)), None, skin)
        s.blob(low, (0.05, 0.02, 0.05), Place((0, 0.14, 0)), BLOOD, None, 8, 4)
    return head
