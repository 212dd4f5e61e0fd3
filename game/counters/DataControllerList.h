#pragma once
// The list form shared by the counter managers: connected displays, each told
// of every change.

#include <vector>

#include "engine/core/Object.h"

class DataController;
class DataManagerAbstract;

// Plain lists: the text is written at once on every change.
void ConnectControllerInList(std::vector<DataController*>& list, DataController* controller, bool disconnect);
void ShowTextInList(const std::vector<DataController*>& list, int oldValue, int newValue, int maxValue,
                    bool justInitializing, int waitBefore);

// Lists of weak handles: a newly connected display gets the stored number at
// once; a change counts up on every display, started on the manager, with the
// gain sound on the first display only.
void ConnectControllerInList(DataManagerAbstract& manager, std::vector<engine::Ref<DataController>>& list,
                             DataController* controller, bool disconnect);
void ShowTextInList(DataManagerAbstract& manager, std::vector<engine::Ref<DataController>>& list, int oldValue,
                    int maxValue, bool justInitializing, int waitBefore);
