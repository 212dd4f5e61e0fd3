/*
 * Holds the pawn shop lookup, empty until assigned; Current() then returns null.
 */
#include "game/findings/FindingsPawnShop.h"

std::function<FindingsPawnShop*()> FindingsPawnShop::Find;
