#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace zb {

// A multicast event: listeners are (object, member function) pairs, added and removed by that pair.
// The same pair may be added twice and is then called twice; Remove takes away one of them (the last added).
// Listeners may add or remove listeners while the event is raised: a listener removed during a raise is
// not called later in that raise, one added during a raise is first called by the next raise.
template <typename... Args>
class Event {
public:
    template <typename T>
    void Add(T* object, void (T::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->object = object;
        entry->methodType = &typeid(method);
        StoreMethod(*entry, method);
        entry->call = [object, method](Args... args) { (object->*method)(args...); };
        entries.push_back(std::move(entry));
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) {
        Entry probe;
        probe.object = object;
        probe.methodType = &typeid(method);
        StoreMethod(probe, method);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->Matches(probe)) {
                (*it)->alive = false;
                entries.erase(std::next(it).base());
                return;
            }
        }
    }

    // Removes every listener of one object (used when the object goes away).
    void RemoveAll(const void* object) {
        std::erase_if(entries, [object](const std::shared_ptr<Entry>& e) {
            if (e->object == object) {
                e->alive = false;
                return true;
            }
            return false;
        });
    }

    void Clear() {
        for (auto& e : entries) {
            e->alive = false;
        }
        entries.clear();
    }

    void Invoke(Args... args) {
        auto snapshot = entries;
        for (auto& entry : snapshot) {
            if (entry->alive) {
                entry->call(args...);
            }
        }
    }

    size_t ListenerCount() const { return entries.size(); }

private:
    struct Entry {
        const void* object = nullptr;
        const std::type_info* methodType = nullptr;
        unsigned char method[2 * sizeof(void*) + sizeof(void*)] = {};
        size_t methodSize = 0;
        std::function<void(Args...)> call;
        bool alive = true;

        bool Matches(const Entry& other) const {
            return object == other.object && *methodType == *other.methodType && methodSize == other.methodSize &&
                   std::memcmp(method, other.method, methodSize) == 0;
        }
    };

    template <typename M>
    static void StoreMethod(Entry& entry, M method) {
        static_assert(sizeof(M) <= sizeof(entry.method), "member function pointer too large");
        std::memcpy(entry.method, &method, sizeof(M));
        entry.methodSize = sizeof(M);
    }

    std::vector<std::shared_ptr<Entry>> entries;
};

} // namespace zb
