"""Today's animator clips as glTF animations, named after the animator's states.

Content keys rotations as Euler degrees and blends the angles; glTF blends quaternions. A
segment is cut into steps of at most MAX_STEP_DEGREES on every axis, so the file's motion
follows the same path as the game's own curve.
"""
import json
import math

import mathx as m
from rigs import ASSETS

MAX_STEP_DEGREES = 10.0
PATHS = {"Position": "translation", "Rotation": "rotation", "Scale": "scale"}


def load_controller(relative):
    doc = json.loads((ASSETS / relative).read_text())
    return doc["fields"]


def source_name(clip):
    """The controller's clip a state's clip is made from. A state that plays a file's clip
    ("Meshes/Runner.glb#Idle") is made from the clip the controller keeps as file stem and
    state ("RunnerIdle"), so the file can be rewritten from content."""
    if "#" not in clip: return clip
    path, state = clip.split("#", 1)
    return path.rsplit("/", 1)[-1].split(".", 1)[0] + state


def state_clips(controller):
    """(state name, clip record) for each state that plays a clip, layer by layer."""
    clips = {c["name"]: c for c in controller.get("clips", [])}
    out = []
    for lay in controller["layers"]:
        for state in lay["states"]:
            if not state.get("clip"): continue
            if any(name == state["name"] for name, _ in out):
                raise SystemExit("chargen: two layers have a state %r; clip names must be unique" % state["name"])
            source = source_name(state["clip"])
            if source not in clips:
                raise SystemExit("chargen: state %r plays %r, but the controller keeps no clip %r to make it from"
                                 % (state["name"], state["clip"], source))
            out.append((state["name"], clips[source]))
    return out


def _keys(curve):
    keys = []
    for k in curve["keys"]:
        if isinstance(k, dict): keys.append((k["time"], list(k["value"])))
        else: keys.append((k[0], list(k[1:4])))
    return keys


def channel(curve, node, length):
    """One curve as (node, path, times, values, interpolation)."""
    path = PATHS[curve["property"]]
    keys = _keys(curve)
    if length > keys[-1][0] + 1e-6:
        keys.append((length, keys[-1][1]))  # the clip holds its last pose to its end
    step = curve.get("step", False)
    times, values = [], []
    if path != "rotation" or step:
        for t, v in keys:
            times.append(t)
            values.append(m.quat_euler(v) if path == "rotation" else v)
    else:
        for i, (t, v) in enumerate(keys):
            if i == 0:
                times.append(t)
                values.append(m.quat_euler(v))
                continue
            t0, v0 = keys[i - 1]
            turn = max(abs(v[a] - v0[a]) for a in range(3))
            steps = max(1, math.ceil(turn / MAX_STEP_DEGREES))
            for s in range(1, steps + 1):
                f = s / steps
                times.append(t0 + (t - t0) * f)
                values.append(m.quat_euler(m.lerp(v0, v, f)))
    # Neighbouring quaternions on the same side, so any reader blends the short way.
    if path == "rotation":
        for i in range(1, len(values)):
            if sum(a * b for a, b in zip(values[i - 1], values[i])) < 0:
                values[i] = [-c for c in values[i]]
    return node, path, times, values, "STEP" if step else "LINEAR"


def animations(controller, node_of):
    """(name, channels) for every state with a clip; node_of maps a curve path to a node."""
    out = []
    for state, clip in state_clips(controller):
        length = clip.get("length", 0) or max(_keys(c)[-1][0] for c in clip["curves"])
        channels = [channel(c, node_of(c["path"]), length) for c in clip["curves"]
                    if c["property"] in PATHS]
        if channels: out.append((state, channels))
    return out
