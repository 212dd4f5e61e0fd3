#pragma once
// The developer flags that game code reads. The developer tools' flags object
// (placed only by a developer) is one of these and registers itself while it
// lives; with none registered every flag is off.

struct DeveloperFlags {
    bool CheckSystemLanguageInUpdate = false;  // the texts follow the device language every second
    bool DisableTutorial = false;              // no tutorial milestone can run
    bool AllOffersHave1Minute = false;         // every pawn-shop buyer comes after one minute

    // The flag's value on the registered object; false while none is.
    static bool Flag(bool DeveloperFlags::*flag) { return live && live->*flag; }

    static const DeveloperFlags* live;
};
