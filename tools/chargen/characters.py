"""Every character the tool writes, in the order it writes them."""
from boss import boss
from judge import judge
from opponent import opponent
from runner import runner
from squad import kings, soldier
from zombie import zombie


def all_characters():
    return [runner(), zombie(), soldier()] + kings() + [boss(), judge(), opponent()]
