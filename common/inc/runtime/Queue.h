// An intrusive queue. Callers embed a QueueLink in each element and keep the memory; the queue
// never allocates, takes no lock and checks no pointer for null.
#pragma once

#include <cstdint>

struct QueueHeader;

struct QueueLink {
    QueueLink* next;
    /// The element that carries the link.
    void* item;
    /// Null while the link is in no queue.
    QueueHeader* queue;
    QueueLink* prev;
};

struct QueueHeader {
    /// Closes the ring: it comes after the last link and before the first, and has no item.
    QueueLink link;
    int32_t count;
};

/// Answers non-zero for a match.
using QueueCompare = int (*)(void* item, void* parameter);

extern "C" {

QueueHeader* q_init(QueueHeader* queue);
/// Leaves a header that must be initialised again before it is used.
QueueHeader* q_destroy(QueueHeader* queue);
/// Prepares the link of `item`, before it is first queued.
QueueLink* q_link(void* item, QueueLink* link);

void q_put(QueueHeader* queue, QueueLink* link);
/// Moves every link of `source`, in order, to the tail of `destination`.
void q_m_put(QueueHeader* destination, QueueHeader* source);
/// Puts `link` just before `queued`, in the same queue.
void q_insert(QueueLink* link, QueueLink* queued);

/// Remove the first, or the last, element and return it; null when the queue is empty.
void* q_get(QueueHeader* queue);
void* q_last_get(QueueHeader* queue);
void q_delete(QueueLink* queued);
/// As q_delete; always true.
bool q_delete_ext(QueueLink* queued);

int32_t q_cnt(const QueueHeader* queue);
/// The first, or the last, element; null when the queue is empty.
void* q_check(const QueueHeader* queue);
void* q_last_check(const QueueHeader* queue);
/// Null after the last link.
QueueLink* q_next(const QueueHeader* queue, const QueueLink* link);
/// The first element that matches, or null.
void* q_linear_search(const QueueHeader* queue, QueueCompare compare, void* parameter);

}  // extern "C"
