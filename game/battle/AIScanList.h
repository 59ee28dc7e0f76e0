// AIScanList<T>: a computer snake's list of what its last scan found, kept until its next scan. Its
// items sit in fixed blocks drawn from one store that all lists of T share, and a cleared list gives its
// blocks back. A crowd's snakes find more or less as they move about; each with vectors of its own would
// keep growing until every one of them had met its own busiest scene, while the shared store only grows
// when the crowd's total is at a new high, and not at all within what the lists reserved ahead: each
// list reserves its share in the store while it lives.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace qk::main {

// Main thread only. T is a small value (a handle, a pointer).
template <class T>
class AIScanList {
public:
    static constexpr std::size_t BlockItems = 32;

    // The store holds room for `reserve` items of this list (rounded up to whole blocks) while it lives.
    explicit AIScanList(std::size_t reserve = 0) : m_Reserved((reserve + BlockItems - 1) / BlockItems) {
        Shared().Reserve(m_Reserved);
    }
    AIScanList(const AIScanList& other) : AIScanList(other.m_Reserved * BlockItems) { Append(other); }
    AIScanList& operator=(const AIScanList& other) {
        if (this != &other) {
            clear();
            Append(other);
        }
        return *this;
    }
    ~AIScanList() {
        clear();
        Shared().wanted -= m_Reserved;
    }

    // Blocks held by the store in all, and of those the ones no list holds.
    static std::size_t StoreBlocks() { return Shared().blocks; }
    static std::size_t SpareBlocks() { return Shared().freeCount; }

    void push_back(const T& item) {
        const std::size_t at = m_Size % BlockItems;
        if (at == 0) {
            Block* block = Shared().Take();
            if (m_Last)
                m_Last->next = block;
            else
                m_First = block;
            m_Last = block;
        }
        m_Last->items[at] = item;
        ++m_Size;
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(T(std::forward<Args>(args)...));
    }
    // The blocks go back as one chain, without a walk: a list read frames ago has its blocks out of
    // the cache, and following their links would wait on each in turn.
    void clear() {
        if (m_First) Shared().Give(*m_First, *m_Last, (m_Size + BlockItems - 1) / BlockItems);
        m_First = m_Last = nullptr;
        m_Size = 0;
    }
    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    const T& front() const { return m_First->items[0]; }
    // Walks the blocks: for tests and rare reads, not a sweep.
    const T& operator[](std::size_t i) const {
        const Block* block = m_First;
        for (std::size_t b = i / BlockItems; b > 0; --b) block = block->next;
        return block->items[i % BlockItems];
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return m_Block->items[m_Index % BlockItems]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++m_Index % BlockItems == 0) m_Block = m_Block->next;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_Index == other.m_Index; }

    private:
        friend class AIScanList;
        const_iterator(const typename AIScanList::Block* block, std::size_t index) : m_Block(block), m_Index(index) {}
        const typename AIScanList::Block* m_Block = nullptr;
        std::size_t m_Index = 0;
    };
    const_iterator begin() const { return {m_First, 0}; }
    const_iterator end() const { return {nullptr, m_Size}; }

private:
    // The link first, on the line of the first items: a sweep has it at hand when it reaches the end.
    struct Block {
        Block* next = nullptr;
        std::array<T, BlockItems> items{};
    };
    // Blocks come in slabs, one allocation each: what the lists reserved in one, and past that, when a
    // crowd's scans outgrow the store, half as many again as it holds, so that a rising peak makes few
    // allocations rather than one a block.
    struct Store {
        std::vector<std::unique_ptr<Block[]>> slabs;
        // The spare blocks, linked through their own `next`: a chain given back joins in one step, and
        // a take reads the link the following take needs, so that the wait overlaps the filling between.
        Block* free = nullptr;
        std::size_t freeCount = 0;
        std::size_t blocks = 0;  // in all slabs
        std::size_t wanted = 0;  // the blocks the living lists reserved: the store keeps at least these
        void Reserve(std::size_t count) {
            wanted += count;
            if (blocks < wanted) Grow(wanted - blocks);
        }
        void Grow(std::size_t count) {
            slabs.push_back(std::make_unique<Block[]>(count));
            Block* slab = slabs.back().get();
            for (std::size_t i = 0; i + 1 < count; ++i) slab[i].next = &slab[i + 1];
            blocks += count;
            Give(slab[0], slab[count - 1], count);
        }
        Block* Take() {
            if (!free) Grow(std::max<std::size_t>(blocks / 2, 1));
            Block* block = free;
            free = block->next;
            --freeCount;
            block->next = nullptr;
            return block;
        }
        // `first` to `last` are `count` blocks linked in turn.
        void Give(Block& first, Block& last, std::size_t count) {
            last.next = free;
            free = &first;
            freeCount += count;
        }
    };
    // Never destroyed: snakes freed during process exit still give their blocks back to it.
    static Store& Shared() {
        static Store* store = new Store;
        return *store;
    }
    void Append(const AIScanList& other) {
        for (const T& item : other) push_back(item);
    }

    std::size_t m_Reserved = 0;  // blocks
    Block* m_First = nullptr;
    Block* m_Last = nullptr;
    std::size_t m_Size = 0;
};

}  // namespace qk::main
