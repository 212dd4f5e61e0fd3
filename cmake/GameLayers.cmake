# What each part of the code may use: the build links each library only with what it
# declares, and the layer check (CheckLayers.cmake) refuses an include outside it.
#
# The engine's folders, lowest first: a folder includes only those before it.
set(ENGINE_LAYERS core serial render platform physics anim ui fx data backend)

# The game's libraries, each "<library>:<folder>[,<folder>...]:<library it uses>[,...]" with
# folders of game/. A file may include its own folder, the folders listed before its own in
# the same library, the libraries its library uses (and what those use) and the engine.
# scenes/ is the composition root: only game/main.cpp includes it.
set(GAME_LAYERS
  "core:core:"
  "animation:animation:core"
  "ui:ui,screen,menu:animation"
  "counters:counters:ui"
  "storage:storage:ui"
  "auction:garage,auction,bidding,result:counters,storage"
  "rewards:rewards:auction"
  "city:city:auction"
  "findings:findings:city"
  "pawnshop_dumpster:pawnshop,dumpster:findings"
  "tutorial:tutorial:city"
  "devtools:devtools:auction"
  "scenes:scenes:rewards,pawnshop_dumpster,tutorial,devtools")

# Each test folder tests/<folder>[/<sub>] links the library of game/<folder> (if there is
# one) and the libraries listed here for it, "<test folder>:<library>[,...]"; its files may
# include what those may, and any helper under tests/.
set(GAME_TEST_USES
  "auction:scenes"
  "bidding:scenes"
  "city:scenes"
  "core:scenes"
  "core/audio:scenes"
  "core/localisation:scenes"
  "core/timestamps:scenes"
  "counters:scenes"
  "findings:scenes"
  "garage:scenes"
  "menu:scenes"
  "pawnshop:scenes"
  "result:scenes"
  "rewards:scenes"
  "storage:scenes"
  "support:scenes"
  "tutorial:scenes"
  "ui:scenes")
