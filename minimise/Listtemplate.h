#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

// A singly linked list that grows at its tail. It holds its items as they are
// and never copies or releases what an item points to. Walk it with its
// iterator: Item walks from the head on every call.
template <typename T> class TavoListT {
public:
    struct NodeT {
        NodeT *next;
        T item;
    };

    template <bool IsConst> class BasicIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IsConst, const T *, T *>;
        using reference = std::conditional_t<IsConst, const T &, T &>;
        using NodePointer = std::conditional_t<IsConst, const NodeT *, NodeT *>;

        BasicIterator() = default;
        explicit BasicIterator(NodePointer start) : node(start) {}

        reference operator*() const { return node->item; }
        pointer operator->() const { return &node->item; }
        BasicIterator &operator++()
        {
            node = node->next;
            return *this;
        }
        BasicIterator operator++(int)
        {
            BasicIterator before = *this;
            node = node->next;
            return before;
        }
        friend bool operator==(const BasicIterator &, const BasicIterator &) = default;

    private:
        NodePointer node = nullptr;
    };
    using iterator = BasicIterator<false>;
    using const_iterator = BasicIterator<true>;

    TavoListT() = default;
    TavoListT(const TavoListT &) = delete;
    TavoListT &operator=(const TavoListT &) = delete;
    TavoListT(TavoListT &&other) noexcept
        : head(std::exchange(other.head, nullptr)), tail(std::exchange(other.tail, nullptr)),
          itemCount(std::exchange(other.itemCount, 0))
    {
    }
    TavoListT &operator=(TavoListT &&other) noexcept
    {
        if (this != &other) {
            Clear();
            head = std::exchange(other.head, nullptr);
            tail = std::exchange(other.tail, nullptr);
            itemCount = std::exchange(other.itemCount, 0);
        }
        return *this;
    }
    ~TavoListT() { Clear(); }

    // An empty list takes the new node as head and tail, whatever tail held.
    TavoListT &Append(T item)
    {
        NodeT *node = new NodeT{nullptr, std::move(item)};
        if (itemCount == 0)
            head = node;
        else
            tail->next = node;
        tail = node;
        ++itemCount;
        return *this;
    }

    int32_t Count() const { return itemCount; }

    // index < Count(); compared unsigned, so a negative index is out of range too.
    T &Item(int32_t index) { return FindNode(index)->item; }
    const T &Item(int32_t index) const { return FindNode(index)->item; }

    // Drops the first node; the item itself is not touched.
    TavoListT &RemoveFirst()
    {
        if (itemCount > 0) {
            NodeT *first = head;
            head = first->next;
            delete first;
            if (--itemCount == 0)
                tail = nullptr;
        }
        return *this;
    }

    TavoListT &Clear()
    {
        while (itemCount > 0)
            RemoveFirst();
        head = nullptr;
        return *this;
    }

    iterator begin() { return iterator(head); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(head); }
    const_iterator end() const { return const_iterator(); }

protected:
    NodeT *head = nullptr;
    NodeT *tail = nullptr;
    int32_t itemCount = 0;

private:
    NodeT *FindNode(int32_t index) const
    {
        assert(static_cast<uint32_t>(index) < static_cast<uint32_t>(itemCount));
        NodeT *node = head;
        for (int32_t i = 0; i < index; ++i)
            node = node->next;
        return node;
    }
};
