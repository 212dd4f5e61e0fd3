/*
 * Fills a garage with items by cutting its space into equal cubic cells and giving each item the
 * best-scoring block of free cells that can carry it. UpdateVoxelCount must come first, since
 * BuildInitialVoxelGrid copies its grid size and cell size into the garage;
 * GenerateStorageByVoxels then works on that grid. For each item it picks a block, loads the
 * model, fits it, marks the cells and settles the item on what lies below. The marks steer the
 * next choice, so the order of the item list shapes the result. Cells are stored by y, then z,
 * then x, and the index arithmetic relies on that.
 */
#include "game/storage/StorageGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/ContactShadow.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"

namespace {

// Null for a missing item as well as for one without settings; IsAllowedBlock refuses both as
// supporters.
const ObjectSettings* SettingsOf(const StorageObject* item)
{
    return item && item->ObjectSetting ? &item->ObjectSetting->Settings : nullptr;
}

} // namespace

// The grid belongs to the current garage, so there is none until BuildInitialVoxelGrid has been
// given one. Callers must handle null.
VoxelGrid* StorageGenerator::Grid() const
{
    GarageController* garage = CurrentGarage.get();
    return garage ? &garage->Voxels : nullptr;
}

// Counting by x axis derives the cell size from the width: a space of 6 x 3 x 4.5 with a count of
// 12 gives cells of 0.5 and a grid of 12 x 6 x 9. Otherwise the cell size is given and the counts
// follow from it.
void StorageGenerator::UpdateVoxelCount(engine::Bounds myBounds)
{
    const engine::Vector3 s = myBounds.size();
    VoxelGridSize = {};
    if (voxelBy == VoxelizeBy::XAxisCount) {
        if (XAxisCount > 0) {
            voxelSize = s.x / static_cast<float>(XAxisCount);
            if (voxelSize > 0)
                VoxelGridSize = {static_cast<int>(std::floor(s.x / voxelSize)), static_cast<int>(std::floor(s.y / voxelSize)),
                                 static_cast<int>(std::floor(s.z / voxelSize))};
        }
    } else if (voxelSize > 0) {
        // Rounding up covers the whole space, so the last cells may stick out of it: a width of
        // 6.2 with cells of 0.5 gives 13 cells, 6.5 wide, reaching 0.3 past the far side.
        VoxelGridSize = {static_cast<int>(std::ceil(s.x / voxelSize)), static_cast<int>(std::ceil(s.y / voxelSize)),
                         static_cast<int>(std::ceil(s.z / voxelSize))};
    }
    // Multiplied as long long so that large counts don't overflow int before the limit is checked;
    // negative counts are taken as zero.
    const long long cells = static_cast<long long>(std::max(VoxelGridSize.x, 0)) * std::max(VoxelGridSize.y, 0) *
                            std::max(VoxelGridSize.z, 0);
    if (cells == 0 || cells > MaxCells || !std::isfinite(voxelSize)) {
        engine::Log::Warning(engine::Log::Str("StorageGenerator: no usable grid for a space of ", s.x, " x ", s.y, " x ",
                                              s.z, " with cell size ", voxelSize));
        // With a zero size the loops below do nothing, so both lists end up empty and a grid built
        // afterwards gets no cells.
        VoxelGridSize = {};
    }
    boundsList.clear();
    CoordList.clear();
    // Positions are cell centres, so the first lies half a cell in from the minimum corner.
    const engine::Vector3 first = myBounds.min() + engine::Vector3::one() * (voxelSize * 0.5f);
    for (int y = 0; y < VoxelGridSize.y; ++y)
        for (int z = 0; z < VoxelGridSize.z; ++z)
            for (int x = 0; x < VoxelGridSize.x; ++x) {
                const engine::Vector3 step(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                boundsList.emplace_back(first + step * voxelSize, engine::Vector3::one() * voxelSize);
                CoordList.push_back({x, y, z});
            }
}

// The garage becomes the current one even when it is null, which leaves the other methods without
// a grid. A grid that already has cells is kept as it is, so a new cell size takes effect only
// once the old cells are gone.
void StorageGenerator::BuildInitialVoxelGrid(GarageController* garage)
{
    CurrentGarage = garage;
    if (!garage) return;
    const engine::Bounds space = garage->SpaceBounds();
    if (garage->VoxelParent) garage->VoxelParent->transform()->SetPosition(space.center);
    VoxelGrid& grid = garage->Voxels;
    if (!grid.empty()) {
        engine::Log::Info("Already Generated");
        return;
    }
    offset = space.min() + engine::Vector3::one() * (voxelSize * 0.5f);
    grid.size = VoxelGridSize;
    grid.voxelSize = voxelSize;
    grid.offset = offset;
    grid.cells.clear();
    grid.cells.reserve(static_cast<size_t>(std::max(0, VoxelGridSize.x * VoxelGridSize.y * VoxelGridSize.z)));
    int index = 0;
    for (int y = 0; y < VoxelGridSize.y; ++y)
        for (int z = 0; z < VoxelGridSize.z; ++z)
            for (int x = 0; x < VoxelGridSize.x; ++x) {
                VoxelCube& cell = grid.cells.emplace_back();
                cell.voxelSize = voxelSize;
                // The index equals the cell's place in the vector; IsAllowedBlock uses it to reach
                // neighbours by pointer arithmetic.
                cell.index = index++;
                cell.vector3DPosition = {x, y, z};
                cell.worldPosition = offset + engine::Vector3(static_cast<float>(x), static_cast<float>(y),
                                                              static_cast<float>(z)) * voxelSize;
                grid.SetBorderFlags(cell);
            }
}

// The editor path replaces the grid with a default-constructed one; the other keeps the grid
// object and calls its Reset. Blocks found earlier hold pointers into the cells and must not be
// used after a replacement.
void StorageGenerator::ClearInitialVoxelGrid(GarageController* garage, bool clearInEditor)
{
    if (!garage) return;
    if (clearInEditor) {
        garage->Voxels = VoxelGrid{};
        return;
    }
    garage->Voxels.Reset();
}

// Calls fn with each cell that may be the lowest x, y, z corner of a block, in index order.
// Whether a block really fits there is left to IsAllowedBlock.
template <typename Fn>
void StorageGenerator::ForEachStart(Stackable stackable, Fn&& fn) const
{
    VoxelGrid* grid = Grid();
    if (!grid) return;
    // As y is the outermost order, the bottom layer comes first: in a grid 4 wide and 5 deep it is
    // cells 0 to 19.
    const size_t floorCells = std::min(grid->cells.size(), static_cast<size_t>(grid->size.x * grid->size.z));
    switch (stackable) {
    case Stackable::FromFloor:
        for (size_t i = 0; i < floorCells; ++i) fn(grid->cells[i]);
        break;
    case Stackable::No:
        for (size_t i = 0; i < floorCells; ++i) fn(grid->cells[i]);
        // This filter only saves work, as IsAllowedBlock demands the same flag of a raised block's
        // bottom cells. An item that is not stackable may therefore stand on another; what it may
        // not do is carry one.
        for (size_t i = floorCells; i < grid->cells.size(); ++i)
            if (grid->cells[i].StoragePos.IamOnTopOfObject) fn(grid->cells[i]);
        break;
    case Stackable::Anywhere:
        for (VoxelCube& cell : grid->cells) fn(cell);
        break;
    }
}

// The blocks may overlap, so marking one of them as occupied can make others in the list invalid.
std::vector<StorageGenerator::Block> StorageGenerator::GiveMeAllPossibleFreePosition(Vector3Int size, Stackable stackable)
{
    std::vector<Block> candidates;
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return candidates;
    ForEachStart(stackable, [&](const VoxelCube& start) {
        Block block = GetValidVoxelsFromStartingVoxelAndObjectSize(start, size);
        if (!block.empty()) candidates.push_back(std::move(block));
    });
    return candidates;
}

StorageGenerator::Block StorageGenerator::FindBestBlock(Vector3Int size, Stackable stackable, int* candidates)
{
    // The same choice as ordering every candidate by score (stable, ascending)
    // and reversing, without building the blocks that lose.
    const VoxelCube* best = nullptr;
    int bestScore = 0, count = 0;
    if (size.x > 0 && size.y > 0 && size.z > 0)
        ForEachStart(stackable, [&](const VoxelCube& start) {
            int score = 0;
            if (!IsAllowedBlock(start, size, &score)) return;
            ++count;
            // On a tie the later start wins, which means the higher y, then z, then x: scores 3,
            // 7, 7, 5 pick the third. Testing for no best yet lets a first candidate with a
            // negative score through.
            if (!best || score >= bestScore) {
                // The address stays good after the scan because ForEachStart passes the grid's own
                // cells, not copies.
                best = &start;
                bestScore = score;
            }
        });
    if (candidates) *candidates = count;
    return best ? GetValidVoxelsFromStartingVoxelAndObjectSize(*best, size) : Block{};
}

// A block is allowed when it lies inside the grid, all its cells are free, and it stands on the
// floor or wholly on one item that can carry it. The size must be positive; both scanning methods
// check that first. The score may be written before the support test fails, so read it only when
// the result is true.
bool StorageGenerator::IsAllowedBlock(const VoxelCube& start, Vector3Int size, int* score) const
{
    VoxelGrid* grid = Grid();
    if (!grid) return false;
    const Vector3Int s = start.vector3DPosition;
    if (!grid->Contains(s.x + size.x - 1, s.y + size.y - 1, s.z + size.z - 1)) return false;
    // The far corner is inside, so the whole block is: index the cells directly.
    const VoxelCube* base = &grid->cells[static_cast<size_t>(start.index)];
    // With 4 cells across and 5 deep, a row is 4 and a layer 20. Cell (1, 1, 1) has index 25, and
    // a 2 x 2 x 2 block from there covers 25, 26, 29, 30 and, one layer up, 45, 46, 49, 50.
    const int row = grid->size.x, layer = grid->size.x * grid->size.z;
    int points = 0;
    for (int j = 0; j < size.y; ++j)
        for (int k = 0; k < size.z; ++k) {
            const VoxelCube* cell = base + j * layer + k * row;
            for (int i = 0; i < size.x; ++i, ++cell) {
                if (cell->StoragePos.Occupied) return false;
                if (score) points += cell->GetPoints();
            }
        }
    if (score) *score = points;
    if (s.y == 0) return true;  // on the floor

    const StorageObject* supporter = nullptr;
    for (int k = 0; k < size.z; ++k)
        for (int i = 0; i < size.x; ++i) {
            const VoxelCube* cell = grid->At(s.x + i, s.y, s.z + k);
            // Every bottom cell must rest on the one supporter: a free cell below is an overhang.
            if (!cell->StoragePos.IamOnTopOfObject) return false;
            const VoxelCube* below = grid->At(s.x + i, s.y - 1, s.z + k);
            const StorageObject* item = below ? below->GetObjectInVoxels() : nullptr;
            const ObjectSettings* settings = SettingsOf(item);
            if (!settings || *settings == ObjectSettings::Endpoint) return false;
            if (!supporter) {
                supporter = item;
                // Checked for the first cell only, since the remaining cells must rest on this
                // same item.
                if (supporter->ObjectSetting->stackable == Stackable::No) return false;
            } else if (item != supporter) {
                return false;  // spans two items
            }
        }
    return true;
}

// Returns the cells by y, then z, then x, so front() is the start corner, which UpdateItemPosition
// and the shadow's floor test depend on. An empty block means the place is not allowed.
StorageGenerator::Block StorageGenerator::GetValidVoxelsFromStartingVoxelAndObjectSize(const VoxelCube& start,
                                                                                      Vector3Int size)
{
    if (!IsAllowedBlock(start, size, nullptr)) return {};
    VoxelGrid* grid = Grid();
    const Vector3Int s = start.vector3DPosition;
    Block block;
    block.reserve(static_cast<size_t>(size.x * size.y * size.z));
    for (int j = 0; j < size.y; ++j)
        for (int k = 0; k < size.z; ++k)
            for (int i = 0; i < size.x; ++i) block.push_back(grid->At(s.x + i, s.y + j, s.z + k));
    return block;
}

int StorageGenerator::GetVoxelsPoints(const Block& cells)
{
    int points = 0;
    for (const VoxelCube* cell : cells) points += cell->GetPoints();
    return points;
}

// The first cell seeds the box, so the default bounds never widen the result; an empty block
// returns those defaults.
engine::Bounds StorageGenerator::GetBoundsToFit(const Block& cells, float size)
{
    engine::Bounds all;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i == 0)
            all = cells[i]->GetBounds(size);
        else
            all.Encapsulate(cells[i]->GetBounds(size));
    }
    return all;
}

// Hands the cells to the item and tells the free cells around it on which side of an item they
// lie. The on-top flag set here is what later lets another item be stacked. A free cell can gather
// flags from several items.
void StorageGenerator::UpdateVoxelsPoints(const Block& cells, StorageObject* item)
{
    VoxelGrid* grid = Grid();
    if (!grid) return;
    struct Side {
        int dx, dy, dz;
        bool VoxelsStoragePosition::*flag;
    };
    // Seen from the item, its left is +x and its front is -z.
    static constexpr Side sides[] = {
        {1, 0, 0, &VoxelsStoragePosition::IamLeftFromObject},  {-1, 0, 0, &VoxelsStoragePosition::IamRightFromObject},
        {0, 0, -1, &VoxelsStoragePosition::IamInFrontOfObject}, {0, 0, 1, &VoxelsStoragePosition::IamBehingObject},
        {0, 1, 0, &VoxelsStoragePosition::IamOnTopOfObject},    {0, -1, 0, &VoxelsStoragePosition::IamUnderObject},
    };
    for (VoxelCube* cell : cells) {
        cell->SetObjectInVoxels(item);
        cell->StoragePos.Occupied = true;
        cell->StoragePos.ClearPositionValues();
        const Vector3Int p = cell->vector3DPosition;
        for (const Side& side : sides) {
            VoxelCube* n = grid->At(p.x + side.dx, p.y + side.dy, p.z + side.dz);
            if (!n) continue;
            // Cells within the block end up without side flags. For two cells side by side in x,
            // the first flags the second as left of the item; the second then clears itself on its
            // turn, and clears the first again as an occupied neighbour.
            if (n->StoragePos.Occupied)
                n->StoragePos.ClearPositionValues();
            else
                n->StoragePos.*side.flag = true;
        }
    }
}

// A fitted model need not fill its cells in height, so the item is moved to touch its supporter's
// real top. Looking below one cell is enough because IsAllowedBlock permits a single supporter. An
// item on the floor keeps its height.
void StorageGenerator::UpdateItemPosition(StorageObject* item, const VoxelCube& first)
{
    if (!item) return;
    VoxelGrid* grid = Grid();
    const Vector3Int p = first.vector3DPosition;
    const VoxelCube* below = grid ? grid->At(p.x, p.y - 1, p.z) : nullptr;
    if (StorageObject* supporter = below ? below->GetObjectInVoxels() : nullptr) {
        const float top = supporter->GetBounds(false).max().y;
        engine::Transform* t = item->transform();
        engine::Vector3 position = t->position();
        const float bottom = item->GetBounds(false).min().y;
        // Keeps the distance from pivot to bottom: with the top at 1.3, the pivot at 1.8 and the
        // bottom at 1.5, the pivot goes to 1.6 and the bottom to 1.3.
        position.y = top + (position.y - bottom);
        t->SetPosition(position);
    }
    item->RefreshTrigger();
}

// Empties the garage's item list even when there is no parent to search. The grid is not touched
// here, so its cells must be cleared separately before the space is filled again.
void StorageGenerator::ClearStorageParent(GarageController* garage, bool /*DestroyInEditor*/)
{
    if (!garage) return;
    engine::GameObject* parent =
        garage->StorageParentMover && garage->StorageParentMover->StorageParent ? garage->StorageParentMover->StorageParent.get()
                                                                                : nullptr;
    if (parent)
        for (StorageObject* item : parent->GetComponentsInChildren<StorageObject>(true)) {
            // The empty pop parent goes with its item.
            engine::GameObject* holder = item->StorageObjectParent ? item->StorageObjectParent->gameObject() : nullptr;
            engine::GameObject::Destroy(item->gameObject());
            if (holder) engine::GameObject::Destroy(holder);
        }
    garage->StorageObjects.clear();
}

// Logs the line and waits until NextStep is set, then takes it back so that one signal passes one
// step. The text is taken by value because the routine outlives the call that starts it.
engine::Routine StorageGenerator::StepPoint(std::string line)
{
    engine::Log::Info(line);
    engine::Ref<StorageGenerator> self(this);
    // The wait also ends when the generator is gone; otherwise nothing could finish it.
    auto stepped = [self] { return !self || self->NextStep; };  // named: see Routine.h
    co_await engine::Until(stepped);
    if (self) self->NextStep = false;
}

// Places the things in the given order. One that finds no room or gets no model is skipped and the
// run goes on, but it stops when the garage or its manager is missing.
engine::Routine StorageGenerator::GenerateStorageByVoxels(std::vector<const StorageObjectSO*> things,
                                                          std::vector<BoxedObjects> boxes)
{
    engine::Ref<StorageGenerator> self(this);
    BoxedObjectsLeft = std::move(boxes);
    int placed = 0;
    for (const StorageObjectSO* thing : things) {
        if (!self) co_return;
        if (!thing) continue;
        // Only placed items count: with a value of 3, three items go in without pauses and
        // stepping starts with the next one.
        if (SkipToIndex) Stepping = placed >= SkipToIndexValue;
        // Candidates are listed only while stepping; placing needs the best one alone.
        int candidates = 0;
        if (Stepping) allPositions = GiveMeAllPossibleFreePosition(thing->voxels, thing->stackable);
        // Chosen before loading, so an item without room costs no load. The block points into the
        // grid's cells, so the grid must stay in place until the item is settled.
        const Block chosen = FindBestBlock(thing->voxels, thing->stackable, &candidates);
        if (Stepping) {
            std::string line = engine::Log::Str("allPositions: ", candidates);
            co_await StepPoint(line);
        }
        if (chosen.empty()) {
            engine::Log::Info(engine::Log::Str("No room for ", thing->NameForChecking, ": left out of the unit"));
            continue;
        }
        GarageController* garage = CurrentGarage.get();
        StorageManagerGarage* manager = storageManager.get();
        if (!garage || !manager) co_return;
        // The loading routine hands the model back through this shared holder.
        auto holder = std::make_shared<StorageObjectAdressablesWrapper>();
        engine::Routine load = manager->GenerateOneStorageObject(engine::Ref<GarageController>(garage), thing, holder, false);
        co_await load;
        if (!self) co_return;
        if (Stepping) co_await StepPoint("Instantiated");
        StorageObject* model = holder->storageObject.get();
        // The cells are not marked yet, so the block stays free for the next item.
        if (!model) continue;  // no model: left out, a box's contents stay planned

        if (thing->objectType == ObjectType::_BOX) {
            auto planned = std::find_if(BoxedObjectsLeft.begin(), BoxedObjectsLeft.end(),
                                        [thing](const BoxedObjects& b) { return b.BoxObject == thing; });
            if (planned != BoxedObjectsLeft.end()) {
                model->InsideStorageObject = planned->InsideBoxObjects;
                // Each entry serves one box. If the same box item is planned twice, with contents
                // A and then B, the first one placed gets A and the second B. Entries still here
                // after the run belong to boxes that were not placed.
                BoxedObjectsLeft.erase(planned);
            }
        }

        if (Stepping) co_await StepPoint("Possible Positons Ordered");
        if (Stepping) co_await StepPoint("Possible Positons REversed");
        indexOfAllPossiblePosiitons = 0;
        if (Stepping) co_await StepPoint("Picked Position: 0");
        // Fitting comes first because UpdateItemPosition measures the fitted bounds.
        model->FitInBounds(GetBoundsToFit(chosen, Grid() ? Grid()->voxelSize : voxelSize), true, 0, false);
        if (Stepping) co_await StepPoint("MoveToPosition");
        UpdateVoxelsPoints(chosen, model);
        if (Stepping) co_await StepPoint("UpdateVoxelPoints");
        UpdateItemPosition(model, *chosen.front());
        if (Stepping) co_await StepPoint("UpdateItemPosition");

        engine::Transform* modelParent = model->transform()->parent();
        engine::GameObject* pop = StorageObjectParentPrefab ? engine::GameObject::Instantiate(StorageObjectParentPrefab, modelParent)
                                                            : engine::GameObject::Create("StorageObjectParent", modelParent);
        // Takes the model's position after it has settled, so this must follow UpdateItemPosition.
        pop->transform()->SetPosition(model->transform()->position());
        pop->transform()->SetRotation(engine::Quaternion::identity());
        StorageObjectParent* animated = pop->GetComponent<StorageObjectParent>();
        if (!animated) animated = pop->AddComponent<StorageObjectParent>();
        model->SetObjectParent(animated);
        model->gameObject()->SetActive(true);
        if (auto* shadow = pop->GetComponentInChildren<engine::ContactShadow>(true)) {
            // On the floor the patch reaches a little past the item; on a supporter it keeps to its top.
            const bool onFloor = chosen.front()->vector3DPosition.y == 0;
            const float margin = ContactShadowMargin * (Grid() ? Grid()->voxelSize : voxelSize);
            // With a margin of 0.1 an item on the floor passes 0.1 and 0.2, a stacked one 0 and
            // 0.1.
            shadow->Fit(model->GetBounds(false), onFloor ? margin : 0.0f, onFloor ? 2 * margin : margin);
            shadow->Follow(model->gameObject());
        }
        ++placed;
    }
    // A run that gets this far ends a frame later, even if nothing was placed.
    co_await engine::NextFrame();
}
