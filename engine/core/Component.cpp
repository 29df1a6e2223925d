/*
 * Answers a component's questions about its owner, passes enable changes on to the engine and
 * builds the component's printable name.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::name() const { return gameObject_ ? gameObject_->name() : std::string(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The field changes before the call because Engine::RefreshComponent reads it to choose
    // between OnEnable and OnDisable.
    enabled_ = enabled;
    if (gameObject_) Engine::current().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // The engine shows the class name without its namespaces.
    auto template_start = full.find('<');
    // Searching back from the '<' ignores colons inside template arguments: a::Box<b::Item> gives
    // Box<b::Item>. Without a '<' the whole name is searched.
    auto last_colon = full.rfind("::", template_start);
    return last_colon == std::string::npos ? full : full.substr(last_colon + 2);
}

std::string Component::ToString() const { return name() + " (" + typeName() + ")"; }

}  // namespace engine
