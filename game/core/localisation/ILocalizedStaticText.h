#pragma once
// What a label implements to follow language changes. After every switch the
// text service refreshes each label that is active at that moment; a label
// that is inactive then refreshes itself when it next fills its text.

// A label whose text key is fixed where the label is placed.
class ILocalizedStaticText {
public:
    virtual ~ILocalizedStaticText() = default;
    virtual void IupdateStaticText() = 0;
};

// A label filled by code at run time: it keeps the caller's fill so that the
// refresh formats the new language's text the same way.
class ILocalizedDynamicText {
public:
    virtual ~ILocalizedDynamicText() = default;
    virtual void IupdateDynamicText() = 0;
};
