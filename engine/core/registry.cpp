/*
 * Maps type names to their descriptions, and resets the process by running the types' reset
 * functions in name order, then the hooks in the order they were added.
 */
#include "engine/core/registry.hpp"

#include <vector>

namespace engine {

TypeRegistry& TypeRegistry::get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    // emplace keeps the first entry when a name is added twice. Only the address is stored, so
    // `type` must outlive the registry.
    types_.emplace(type.name, &type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

namespace {
std::vector<void (*)()>& reset_hooks() {
    // Built on first use, so static initialisers in other files can add hooks whatever order they
    // run in.
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void add_reset_hook(void (*fn)()) {
    for (auto* existing : reset_hooks())
        if (existing == fn) return;
    reset_hooks().push_back(fn);
}

void reset_process() {
    for (const auto& [name, type] : TypeRegistry::get().types())
        if (type->reset_statics) type->reset_statics();
    for (auto* fn : reset_hooks()) fn();
}

}  // namespace engine
