#pragma once
// A list of callbacks a control fires (a click, a new value). Listeners set by
// a scene builder are kept apart from those added at run time:
// RemoveAllListeners drops only the run-time ones, while assigning a fresh
// event replaces both. Listeners run in the order they were added; the list
// is copied before a call, so a listener may add or remove listeners.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) { return Add(std::move(fn), false); }
    // For scene builders: what an editor would have wired in the scene.
    ListenerId AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
    bool RemoveListener(ListenerId id)
    {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    // Removes the run-time listeners; the builder's stay.
    void RemoveAllListeners()
    {
        std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
    }
    void Invoke(Args... args) const
    {
        if (entries_.empty()) return;
        auto copy = entries_;
        for (const auto& e : copy) e.fn(args...);
    }
    size_t listenerCount() const { return entries_.size(); }
    size_t persistentListenerCount() const
    {
        size_t n = 0;
        for (const auto& e : entries_) n += e.persistent ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        bool persistent;
        Listener fn;
    };
    ListenerId Add(Listener fn, bool persistent)
    {
        if (!fn) return 0;
        ListenerId id = next_++;
        entries_.push_back({id, persistent, std::move(fn)});
        return id;
    }
    std::vector<Entry> entries_;
    ListenerId next_ = 1;
};

} // namespace engine
