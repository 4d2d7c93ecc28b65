"""Every character the tool writes, in the order it writes them."""
from boss import boss
from judge import judge
from opponent import opponent
from runner import runner
from squad import kings, rival_guard, soldier
from zombie import zombie, zombie_boss


def all_characters():
    return [runner(), zombie(), zombie_boss(), soldier(), rival_guard()] + kings() + [boss(), judge(), opponent()]
