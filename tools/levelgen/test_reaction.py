#!/usr/bin/env python3
"""Tests of the reaction check: which placements it refuses, and that its message says where."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import reaction  # noqa: E402


def course(**mechanics):
    return {"number": 99, "mechanics": mechanics}


def zombies(*sections):
    return {"number": 99, "sections": list(sections)}


def battle(*items):
    return {"number": 99, "items": list(items)}


class RefusedPlacements(unittest.TestCase):
    # (what, check, level, refused, words the message must hold)
    CASES = [
        ("a plus door 4 m behind spikes in its lane", reaction.refuse_unfair_course,
         course(hazards=[[64, -0.75, 1.0]], doors=[[68, -0.8, "+"], [68, 0.8, "-"]]), True,
         ["Lv99", "Door1", "68 m", "behind Hazard1 at 64 m"]),
        ("the same spikes before the minus door", reaction.refuse_unfair_course,
         course(hazards=[[64, 0.75, 1.0]], doors=[[68, -0.8, "+"], [68, 0.8, "-"]]), False, []),
        ("a plus door far enough behind the spikes", reaction.refuse_unfair_course,
         course(hazards=[[64, -0.75, 1.0]], doors=[[72, -0.8, "+"]]), False, []),
        ("a gem just before a padded post in its lane", reaction.refuse_unfair_course,
         course(gems=[[46, 0.8]], knocks=[[48, 0.8]]), True, ["Gem1", "before KnockPost1"]),
        ("spikes and a glove side by side that close the track", reaction.refuse_unfair_course,
         course(hazards=[[182.5, 0.7, 1.25]], bumpers=[[182, -0.8]]), True, ["no way past", "Bumper1"]),
        ("two pits that leave the middle free", reaction.refuse_unfair_course,
         course(pits=[[100, 124, -1.2, 0.6], [100, 124, 1.2, 0.6]]), False, []),
        ("a key beside spikes in the other lane", reaction.refuse_unfair_course,
         course(hazards=[[40, 0.75, 1.1]], keys=[[41, -0.8]]), False, []),
        ("a horde just past the end of a zip-line ride", reaction.refuse_unfair_zombies,
         zombies({"kind": "slide", "from": 80, "to": 116, "lane": "Left"},
                 {"kind": "horde", "at": 117, "lanes": [-0.4, 0.4]}), True, ["horde at 117 m", "comes into view"]),
        ("a horde well past the ride", reaction.refuse_unfair_zombies,
         zombies({"kind": "slide", "from": 80, "to": 116, "lane": "Left"},
                 {"kind": "horde", "at": 126, "lanes": [-0.4, 0.4]}), False, []),
        ("a pickup right behind a minus door in its column's lane", reaction.refuse_unfair_battle,
         battle({"z": 30, "kind": "door", "lane": "left", "plus": False}, {"z": 33, "kind": "pickup", "lane": "left"}),
         True, ["pickup 2 (left)", "door 1 (left, minus)"]),
        ("the pickup in the other lane", reaction.refuse_unfair_battle,
         battle({"z": 30, "kind": "door", "lane": "left", "plus": False}, {"z": 33, "kind": "pickup", "lane": "right"}),
         False, []),
    ]

    def test_cases(self):
        for what, check, level, refused, words in self.CASES:
            with self.subTest(what):
                if not refused:
                    check(level)
                    continue
                with self.assertRaises(SystemExit) as caught:
                    check(level)
                for word in words:
                    self.assertIn(word, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
