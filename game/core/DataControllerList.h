#pragma once
// The list form shared by the counter managers: connected displays, each told
// of every change.

#include <vector>

class DataController;

void ConnectControllerInList(std::vector<DataController*>& list, DataController* controller, bool disconnect);
void ShowTextInList(const std::vector<DataController*>& list, int oldValue, int newValue, int maxValue,
                    bool justInitializing, int waitBefore);
