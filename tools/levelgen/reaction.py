"""Refuses a level that a person cannot react to, before any of it is written.

Three faults are refused, each naming the level, the piece and where it stands:
- a hazard met less than a reaction time after it comes into view: it comes into view a view
  distance ahead of the player, or where the view starts anew (the end of a zip-line ride);
- hazards side by side that leave the runner no way past;
- a pickup or door so close behind a hazard in its lane that a person, having passed the hazard,
  cannot react and move across in time to take it, or so close before one that a person cannot
  take it and still move clear.

The figures are a slow person's, not an average one's: a level every player can read is the aim.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Reaction from something coming into view to the finger acting: a novice's mean and one spread
# (0.35 s + 0.09 s), the slower half of players included.
REACTION = 0.45
# How far ahead a novice looks and plans.
VIEW = 12.0
# How fast a person moves the runner across the track, aim corrections included (m/s).
RUNNER_ACROSS = 2.5
# A person keeps this far off a hazard's edge when passing it (m).
BERTH = 0.25
# Half the track's width (m).
TRACK_HALF = 1.45
# Half the runner's width and a door's and pickup's trigger (m).
RUNNER_HALF = 0.35
ITEM_HALF = {"door": 0.4, "roll": 0.35, "gem": 0.35, "key": 0.35}
# The squad of a battle: its speed (units/s) and how long a drag takes to hand soldiers across.
SQUAD_SPEED = 5.0
HAND_ACROSS = 0.5


def _runner_speed():
    runner = json.loads((ROOT / "content" / "assets" / "ZuvoPlayer.json").read_text())["template"]
    return next(c["followSpeed"] for c in runner["components"] if c["type"] == "SplineFollower")


class Hazard:
    def __init__(self, name, frm, to, x, half):
        self.name, self.frm, self.to, self.x, self.half = name, frm, to, x, half

    def where(self):
        return "%s at %g m (x %g)" % (self.name, (self.frm + self.to) / 2, self.x)


class Item:
    def __init__(self, name, at, x, half):
        self.name, self.at, self.x, self.half = name, at, x, half


def _refuse(level, faults):
    if faults:
        raise SystemExit("\n".join("Lv%d: %s" % (level["number"], fault) for fault in faults))


def _seen_in_time(hazards, speed, reveals):
    faults = []
    need = REACTION * speed
    for h in hazards:
        into_view = max([h.frm - VIEW] + [r for r in reveals if r <= h.frm])
        if h.frm - into_view < need:
            faults.append("%s comes into view %.1f m before the runner meets it; a person needs %.1f m"
                          % (h.where(), h.frm - into_view, need))
    return faults


def _way_through(hazards):
    """Hazards side by side must leave the runner a gap to pass them."""
    faults = []
    edge = TRACK_HALF - RUNNER_HALF
    for h in hazards:
        beside = [o for o in hazards if o.frm < h.to and h.frm < o.to]
        blocked = sorted((o.x - o.half - RUNNER_HALF, o.x + o.half + RUNNER_HALF) for o in beside)
        free, reach = False, -edge
        for lo, hi in blocked:
            if lo > reach: free = True; break
            reach = max(reach, hi)
        if not free and reach < edge: free = True
        if not free:
            names = ", ".join(o.where() for o in beside)
            if not any(names in f for f in faults):
                faults.append("no way past %s: together they close the track" % names)
    return faults


def _takeable(hazards, items, speed):
    faults = []
    for item in items:
        for h in hazards:
            blocked = h.half + RUNNER_HALF
            if abs(item.x - h.x) >= blocked:
                continue  # not in the hazard's lane
            # Between the two the runner crosses from the item's middle to the hazard's nearer free
            # side; an item behind a hazard is also a new decision, one reaction late.
            across = blocked + BERTH - abs(item.x - h.x)
            behind = item.at >= h.to
            need = speed * ((REACTION if behind else 0.0) + across / RUNNER_ACROSS)
            gap = item.at - h.to if behind else h.frm - item.at if item.at <= h.frm else 0.0
            if gap < need:
                side = "behind" if item.at >= h.to else "before" if item.at <= h.frm else "inside"
                faults.append("%s at %g m (x %g) cannot be taken: it stands %.1f m %s %s in its lane; "
                              "a person needs %.1f m" % (item.name, item.at, item.x, gap, side, h.where(), need))
    return faults


def refuse_unfair_course(level):
    """The mechanics of a runner course of tools/levelgen/courses.json."""
    speed = _runner_speed()
    spec = level.get("mechanics", {})
    hazards = [Hazard("Hazard%d" % (i + 1), at - 0.25, at + 0.25, x, w / 2)
               for i, (at, x, w) in enumerate(spec.get("hazards", []))]
    hazards += [Hazard("%s%d" % (kind.capitalize(), i + 1), frm, to, x, w / 2)
                for kind in ("pits", "water") for i, (frm, to, x, w) in enumerate(spec.get(kind, []))]
    hazards += [Hazard("%s%d" % (name, i + 1), at - 0.3, at + 0.3, x, 0.45)
                for name, kind in (("KnockPost", "knocks"), ("Bumper", "bumpers"))
                for i, (at, x) in enumerate(spec.get(kind, []))]
    items = [Item("Door%d \"+\"" % (i + 1), at, x, ITEM_HALF["door"])
             for i, (at, x, sign) in enumerate(spec.get("doors", [])) if sign == "+"]
    for kind in ("rolls", "gems", "keys"):
        items += [Item("%s%d" % (kind[:-1].capitalize(), i + 1), at, x, ITEM_HALF[kind[:-1]])
                  for i, (at, x) in enumerate(spec.get(kind, []))]
    _refuse(level, _seen_in_time(hazards, speed, [0.0]) + _way_through(hazards) + _takeable(hazards, items, speed))


def refuse_unfair_zombies(level):
    """The zombie sections of a runner course."""
    speed = _runner_speed()
    hazards, items, reveals = [], [], [0.0]
    for section in level.get("sections", []):
        kind = section["kind"]
        if kind in ("horde", "gate"):
            hazards += [Hazard("%s at %g m, zombie %d" % (kind, section["at"], k + 1), section["at"] - 0.4,
                               section["at"] + 0.4, lane, 0.4) for k, lane in enumerate(section["lanes"])]
        elif kind == "boss":
            hazards.append(Hazard("boss", section["at"] - 0.5, section["at"] + 0.5, section.get("lane", 0), 0.5))
        elif kind in ("slide", "finishSlide"):
            reveals.append(section["to"])
    _refuse(level, _seen_in_time(hazards, speed, reveals))


def refuse_unfair_battle(level):
    """A stack battle or a boss battle of tools/levelgen/stacks.json.

    A column cannot leave its lane: the player hands its soldiers to the other column before a
    minus door or a wall, and needs them back for a plus door or a pickup close behind it."""
    lane_x = {"left": -1.0, "right": 1.0}
    hazards, items = [], []
    for i, item in enumerate(level.get("items", [])):
        kind, lane = item["kind"], item.get("lane")
        if lane not in lane_x:
            continue
        name = "%s %d (%s, %s)" % (kind, i + 1, lane, "plus" if item.get("plus") else "minus") \
            if kind == "door" else "%s %d (%s)" % (kind, i + 1, lane)
        if (kind == "door" and not item.get("plus")) or kind == "wall":
            hazards.append(Hazard(name, item["z"], item["z"], lane_x[lane], 0.5))
        elif kind in ("door", "pickup"):
            items.append(Item(name, item["z"], lane_x[lane], 0.5))
    need = SQUAD_SPEED * (REACTION + HAND_ACROSS)
    faults = []
    for item in items:
        for h in hazards:
            gap = abs(item.at - h.frm)
            if h.x == item.x and gap < need:
                faults.append("%s at z %g cannot be taken: it stands %.1f units from %s at z %g in its lane; "
                              "a person needs %.1f" % (item.name, item.at, gap, h.name, h.frm, need))
    _refuse(level, faults)
