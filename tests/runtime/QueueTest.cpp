/*
 * Tests a doubly linked queue whose links live inside the elements. make() creates a named element
 * and prepares its link, fill() appends several of them, and contents() reads a queue back as a
 * string while checking its structure. Comparing that string after each operation thus also
 * verifies the backward links, the owners and the count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/Queue.h"

namespace {

/// Elements are named by letters.
class QueueTest : public testing::Test {
protected:
    // The queue refers to the link inside the element, so an element must not move or be destroyed
    // while it is queued.
    struct Element {
        char name;
        QueueLink link;
    };

    QueueTest() {
        q_init(&queue);
        q_init(&other);
    }

    QueueLink* make(char name) {
        // Reusing a name overwrites that element together with its link, so the old one must no
        // longer be in a queue.
        Element& element = elements[name] = {name, {}};
        return q_link(&element, &element.link);
    }

    QueueLink* linkOf(char name) { return &elements.at(name).link; }

    void fill(QueueHeader& header, std::string_view names) {
        for (const char name : names) {
            q_put(&header, make(name));
        }
    }

    static char nameOf(const void* item) {
        return item != nullptr ? static_cast<const Element*>(item)->name : '-';
    }

    /// The names in order; checks the backward links, the owners and the count on the way.
    static std::string contents(const QueueHeader& header) {
        std::string names;
        // The header's own link closes the ring: the first element points back to it, and its prev
        // is the last element, or itself when the queue is empty.
        const QueueLink* previous = &header.link;
        while (const QueueLink* link = q_next(&header, previous)) {
            EXPECT_EQ(link->prev, previous);
            EXPECT_EQ(link->queue, &header);
            names += nameOf(link->item);
            previous = link;
        }
        EXPECT_EQ(header.link.prev, previous);
        EXPECT_EQ(q_cnt(&header), std::ssize(names));
        return names;
    }

    // A map keeps its elements in place when others are added, which the links depend on.
    std::map<char, Element> elements;
    QueueHeader queue{};
    QueueHeader other{};
};

TEST_F(QueueTest, GivesFromBothEndsUntilItIsEmpty) {
    fill(queue, "abc");
    EXPECT_EQ(nameOf(q_check(&queue)), 'a');
    EXPECT_EQ(nameOf(q_last_check(&queue)), 'c');
    EXPECT_EQ(nameOf(q_get(&queue)), 'a');
    EXPECT_EQ(nameOf(q_last_get(&queue)), 'c');
    // Taking an element out also clears its owner.
    EXPECT_EQ(linkOf('a')->queue, nullptr);
    EXPECT_EQ(contents(queue), "b");

    EXPECT_EQ(nameOf(q_get(&queue)), 'b');
    for (const void* item :
         {q_get(&queue), q_last_get(&queue), q_check(&queue), q_last_check(&queue)}) {
        EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(contents(queue), "");
}

TEST_F(QueueTest, InsertsAndDeletesAnywhere) {
    fill(queue, "bd");
    // The new link goes in front of the given one, so a lands before b.
    q_insert(make('a'), linkOf('b'));
    q_insert(make('c'), linkOf('d'));
    EXPECT_EQ(contents(queue), "abcd");

    q_delete(linkOf('c'));
    EXPECT_TRUE(q_delete_ext(linkOf('d')));
    EXPECT_EQ(contents(queue), "ab");
}

TEST_F(QueueTest, MovedLinksBelongToTheirNewQueue) {
    fill(queue, "a");
    // Moving from an empty queue has to leave the target as it was.
    q_m_put(&queue, &other);
    fill(other, "bc");
    q_m_put(&queue, &other);
    EXPECT_EQ(contents(queue), "abc");

    // The deletion gets no queue and has to find it through the link. An owner left at other would
    // spoil both counts.
    q_delete(linkOf('b'));
    EXPECT_EQ(contents(queue), "ac");
    EXPECT_EQ(contents(other), "");
}

TEST_F(QueueTest, TheSearchFindsTheFirstMatch) {
    const auto firstAfter = [this](char name) {
        // A nonzero result is a match. The bound is the parameter name, which outlives the search.
        const QueueCompare isAfter = [](void* item, void* bound) -> int {
            return nameOf(item) > *static_cast<char*>(bound);
        };
        return nameOf(q_linear_search(&queue, isAfter, &name));
    };
    EXPECT_EQ(firstAfter('a'), '-');
    fill(queue, "bdf");
    EXPECT_EQ(firstAfter('a'), 'b');
    EXPECT_EQ(firstAfter('e'), 'f');
    EXPECT_EQ(firstAfter('f'), '-');
}

}  // namespace
