// Pools of short-lived lists for per-frame code (roster updates, map buffs, mini maps, rankings): a
// list taken and given back keeps its capacity, so a warm pool makes no allocation.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qk {

// One pool per element type (ListPool::Spawn<int>() and Spawn<float>() never share). Main thread only.
// Pools only grow; giving the same list back twice is not checked.
class ListPool {
public:
    // The last pooled list of that element type (empty, its capacity kept), or a new empty list.
    template <class T>
    static std::vector<T> Spawn() {
        std::vector<std::vector<T>>& pool = Pool<T>();
        if (pool.empty()) return {};
        std::vector<T> list = std::move(pool.back());
        pool.pop_back();
        return list;
    }

    // Empties the list and keeps it for the next Spawn.
    template <class T>
    static void Despawn(std::vector<T>&& list) {
        list.clear();
        Pool<T>().push_back(std::move(list));
    }

    // Room for `lists` pooled lists of that element type, so that giving back up to that many never
    // grows the pool.
    template <class T>
    static void Reserve(std::size_t lists) {
        Pool<T>().reserve(lists);
    }

private:
    template <class T>
    static std::vector<std::vector<T>>& Pool() {
        static std::vector<std::vector<T>> pool;
        return pool;
    }
};

}  // namespace qk
