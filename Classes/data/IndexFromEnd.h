#ifndef CLASSES_DATA_INDEXFROMEND_H
#define CLASSES_DATA_INDEXFROMEND_H

#include <vector>

// The list getters of the social and assistant data count from the end of the stored list:
// 0 is the entry stored last. An index outside the list gives none.
template <typename T>
const T* ItemFromEnd(const std::vector<T>& list, int i)
{
    if (i < 0 || i >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return &list[list.size() - 1 - static_cast<size_t>(i)];
}

#endif
