#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

// What a list's walk shows of each item: the item itself.
struct ItemItselfT {
    template <typename ItemT> ItemT &operator()(ItemT &item) const { return item; }
};

// What a list's walk shows of an item that is a pointer: the object it points
// to, const in a const walk, so that a list of owned pointers walks as objects.
struct ItemPointeeT {
    template <typename ObjectT> ObjectT &operator()(ObjectT *&item) const { return *item; }
    template <typename ObjectT> const ObjectT &operator()(ObjectT *const &item) const { return *item; }
};

// A forward iterator along a chain of NodeT from its head to null; NodeT is
// const for a const walk. ProjectionT turns a node's item into what the walk
// shows.
template <typename NodeT, typename ProjectionT> class ListIteratorT {
public:
    using iterator_category = std::forward_iterator_tag;
    using reference = decltype(ProjectionT{}(std::declval<NodeT &>().item));
    using value_type = std::remove_cvref_t<reference>;
    using pointer = std::remove_reference_t<reference> *;
    using difference_type = std::ptrdiff_t;

    ListIteratorT() = default;
    explicit ListIteratorT(NodeT *start) : node(start) {}

    reference operator*() const { return ProjectionT{}(node->item); }
    pointer operator->() const { return std::addressof(**this); }
    ListIteratorT &operator++()
    {
        node = node->next;
        return *this;
    }
    ListIteratorT operator++(int)
    {
        ListIteratorT before = *this;
        node = node->next;
        return before;
    }
    friend bool operator==(const ListIteratorT &, const ListIteratorT &) = default;

private:
    NodeT *node = nullptr;
};

// A singly linked list that grows at its tail. It holds its items as they are
// and never copies or releases what an item points to. Walk it with its
// iterator, which shows each item through ProjectionT, rather than with Item,
// which walks from the head on every call.
template <typename T, typename ProjectionT = ItemItselfT> class TavoListT {
public:
    struct NodeT {
        NodeT *next;
        T item;
    };

    using iterator = ListIteratorT<NodeT, ProjectionT>;
    using const_iterator = ListIteratorT<const NodeT, ProjectionT>;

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
