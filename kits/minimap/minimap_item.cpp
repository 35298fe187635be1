/*
 * Keeps the process-wide list of raw item pointers, which items join in on_create() and leave in
 * on_destroy() or their destructor.
 */
#include "kits/minimap/minimap_item.hpp"

#include <algorithm>

#include "engine/core/object.hpp"

namespace kits {

namespace {
std::vector<MinimapItem*>& items() {
    static std::vector<MinimapItem*> list;
    return list;
}
}  // namespace

const std::vector<MinimapItem*>& minimap::live_items() {
    return items();
}

void MinimapItem::on_create() {
    if (std::find(items().begin(), items().end(), this) == items().end()) items().push_back(this);
}

void MinimapItem::on_destroy() {
    leave_list();
}

MinimapItem::~MinimapItem() {
    // Covers an item destroyed without on_destroy(); a second removal finds nothing.
    leave_list();
}

void MinimapItem::leave_list() {
    auto& list = items();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MinimapItem::remove_icon() {
    // The item stays in the live list; only shown() changes.
    removed_ = true;
}

bool MinimapItem::shown() const {
    return !removed_ && attached() && active_and_enabled() && !object()->destroying();
}

}  // namespace kits
