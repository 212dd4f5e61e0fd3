# The game's libraries, lowest first, in the order the game is built up. Each entry is
# "<library>:<folder>[,<folder>...]" with folders of game/. A file may include its own
# folder, the folders listed before its own in the same library, and every library before
# its own; nothing else. scenes/ is the composition root: it may use everything and only
# game/main.cpp includes it.
set(GAME_LAYERS
  "core:core"
  "animation:animation"
  "ui:ui,screen,menu"
  "counters:counters"
  "storage:storage"
  "auction:garage,auction,bidding,result"
  "rewards:rewards"
  "city:city"
  "findings:findings"
  "pawnshop_dumpster:pawnshop,dumpster"
  "tutorial:tutorial"
  "devtools:devtools"
  "scenes:scenes")

# Includes that still reach up, each "<file under game/> -> <folder>", to be taken out one by
# one. The check fails on any other include that reaches up.
set(GAME_LAYER_EXCEPTIONS
)
