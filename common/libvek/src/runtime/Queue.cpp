#include "runtime/Queue.h"

namespace {

void linkBefore(QueueLink* successor, QueueLink* link, QueueHeader* queue) {
    link->queue = queue;
    link->next = successor;
    link->prev = successor->prev;
    successor->prev->next = link;
    successor->prev = link;
    ++queue->count;
}

/// `end` is the first or the last link, which in an empty queue is the header's own.
void* takeEnd(QueueHeader* queue, QueueLink* end) {
    if (end != &queue->link) {
        q_delete(end);
    }
    return end->item;
}

}  // namespace

QueueHeader* q_init(QueueHeader* queue) {
    *queue = {};
    queue->link.next = &queue->link;
    queue->link.prev = &queue->link;
    return queue;
}

QueueHeader* q_destroy(QueueHeader* queue) {
    *queue = {};
    return queue;
}

QueueLink* q_link(void* item, QueueLink* link) {
    *link = {};
    link->item = item;
    return link;
}

void q_put(QueueHeader* queue, QueueLink* link) {
    linkBefore(&queue->link, link, queue);
}

void q_m_put(QueueHeader* destination, QueueHeader* source) {
    for (int32_t left = source->count; left > 0; --left) {
        QueueLink* first = source->link.next;
        q_delete(first);
        q_put(destination, first);
    }
}

void q_insert(QueueLink* link, QueueLink* queued) {
    linkBefore(queued, link, queued->queue);
}

void* q_get(QueueHeader* queue) {
    return takeEnd(queue, queue->link.next);
}

void* q_last_get(QueueHeader* queue) {
    return takeEnd(queue, queue->link.prev);
}

void q_delete(QueueLink* queued) {
    queued->prev->next = queued->next;
    queued->next->prev = queued->prev;
    --queued->queue->count;
    queued->queue = nullptr;
}

bool q_delete_ext(QueueLink* queued) {
    q_delete(queued);
    return true;
}

int32_t q_cnt(const QueueHeader* queue) {
    return queue->count;
}

void* q_check(const QueueHeader* queue) {
    return queue->link.next->item;
}

void* q_last_check(const QueueHeader* queue) {
    return queue->link.prev->item;
}

QueueLink* q_next(const QueueHeader* queue, const QueueLink* link) {
    return link->next != &queue->link ? link->next : nullptr;
}

void* q_linear_search(const QueueHeader* queue, QueueCompare compare, void* parameter) {
    for (const QueueLink* link = queue->link.next; link != &queue->link; link = link->next) {
        if (compare(link->item, parameter) != 0) {
            return link->item;
        }
    }
    return nullptr;
}
