"""pawn_shop.sh: the store after two pawn-shop visits holds the sales and the ad slot.
   pawn_shop_check.py WORK_DIR NRBF_DUMP   (WORK_DIR holds first/, store/ and run.log)"""
import sys

import gamelog
import store

dir, dump = sys.argv[1], sys.argv[2]


def slot(folder, name):
    return store.slot(folder, name, dump)


log = gamelog.read(dir + "/run.log")
sold = gamelog.pawn_sales(log)
if [i for i, _ in sold] != [11, 56]:
    sys.exit("sales %s instead of the statue, then the rocking horse:\n%s" % (sold, log))
for (item, value), price in zip(sold, (800, 150)):
    if not price * 105 // 100 <= value < price * 150 // 100:
        sys.exit("item %d sold for %d, not its price and a bonus" % (item, value))
value = sum(v for _, v in sold)
first, after = slot(dir + "/first", "PlayerData"), slot(dir + "/store", "PlayerData")
if after["MoneyCount"] != first["MoneyCount"] + value:
    sys.exit("money %d, expected %d" % (after["MoneyCount"], first["MoneyCount"] + value))
if after["DimondsCount"] != first["DimondsCount"] - 5:
    sys.exit("diamonds %d, expected the instant offer's 5 taken from %d" % (after["DimondsCount"], first["DimondsCount"]))
shop = slot(dir + "/store", "pawnShopData")
inventory = [e["ItemID"] for e in shop["InventoryItems"]]
if inventory != [0] * 7:
    sys.exit("inventory %s, expected it empty" % inventory)
states = [(s["itemState"], s["SlotItem"]["ItemID"] if s["SlotItem"] else None) for s in shop["SellSlots"]]
if states[0] != (1, None) or states[1] != (0, None) or states[3] != (1, None):
    sys.exit("sell slots %s: the ad slots should wait to be rented again, slot 1 stand empty" % (states,))
# The hooks a scene does not author yet are skipped, all of them, in the order the player meets them.
lesson = [n for n in gamelog.skipped_lessons(log) if 21 <= n <= 28]
if lesson and lesson != list(range(21, 29)):
    sys.exit("the first sale's lesson hooks ran as %s" % lesson)
if gamelog.milestones(log, 4) != 1:
    sys.exit("the first sale's lesson was not recorded once")
if 4 not in slot(dir + "/store", "TutorialProgress")["VisitedGlobalTutorials"]["items"]:
    sys.exit("the first sale's lesson is not saved as visited")
if shop["PawnShopButtonState"] != 1:
    sys.exit("the city button kept its alert after the visit: %s" % shop["PawnShopButtonState"])
print("the statue sold in the lesson, the rocking horse in a rented ad slot, for %d in all, the instant offer paid in diamonds" % value)
