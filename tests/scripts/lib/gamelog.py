"""What the game's log of a scripted run says, for the script tests' checks."""
import re


def read(path):
    return open(path).read()


def paid(log):
    """What the player paid for the units he won."""
    return sum(int(p) for p in re.findall(r"Unit sold to the player for (\d+)", log))


def collected_worth(log):
    """The worth of every unit collected."""
    return sum(int(v) for v in re.findall(r"Unit collected: value (\d+)", log))


def visit_result(log):
    """(profit, spin prize, level progress) of the result screen, or None."""
    result = re.search(r"Visit result: profit (-?\d+), spin prize (\d+), level progress \+(\d+)", log)
    return tuple(map(int, result.groups())) if result else None


def outcome(log):
    """The lines that tell how a visit went: each unit sold and the result."""
    return [line for line in log.splitlines() if "Unit sold" in line or "Visit result" in line]


def skipped_lessons(log):
    """The lesson hooks the run reached, in order, that no loaded scene authors."""
    return [int(n) for n in re.findall(r"Tutorial (\d+): no loaded scene authors it; skipped", log)]


def milestones(log, milestone):
    """How often the lesson milestone was recorded."""
    return log.count("Tutorial milestone %d recorded" % milestone)


def free_power_ups(log):
    """The power-ups the free offers drew, by kind."""
    return re.findall(r"Free power-up drawn: (\w+)", log)


def pawn_sales(log):
    """(item, value) of each pawn-shop sale."""
    return [(int(i), int(v)) for i, v in re.findall(r"Pawn shop sale: item (\d+) for (\d+)", log)]


def xray_shown(log):
    """(things, pictures) the first X-ray presented, or None."""
    shown = re.findall(r"X-ray presents (\d+) things? in (\d+) pictures?", log)
    return shown[0] if shown else None
