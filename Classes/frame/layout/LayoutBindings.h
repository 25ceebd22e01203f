// A layout-backed class's bindings as tables: member name -> field, handler name -> operation,
// custom property name -> field. The class answers the layout reader's questions from its
// tables (GF_BIND_FROM_TABLE and the lookups below), and the asset test reads the same tables
// (through the registry) to check the class's layout files, so the two cannot drift apart.
//
//   const layoutbind::Table<Popup> Popup::LAYOUT_BINDINGS = {
//       .members = {GF_LAYOUT_MEMBER(Popup, _yesBtn)},
//       .controls = {{"onYesBtnTapped", GF_CONTROL_HANDLER(Popup::onYesBtnTapped)}},
//   };
//   GF_REGISTER_LAYOUT_BINDINGS(Popup);
#pragma once

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/layout/LayoutBinding.h"

namespace layoutbind {

template <class T>
struct Member {
    const char* name;
    // Stores the node cast to the field's kind; false when it has another kind (field left null).
    bool (*store)(T& object, eng::Node* node);
};

template <class T>
struct ControlOperation {
    const char* name;
    eng::ControlHandler handler;
};

template <class T>
struct MenuOperation {
    const char* name;
    eng::MenuHandler handler;
};

template <class T>
struct Property {
    const char* name;
    void (*store)(T& object, const eng::LayoutValue& value);
};

template <class T>
struct Table {
    std::vector<Member<T>> members{};
    std::vector<ControlOperation<T>> controls{};
    std::vector<MenuOperation<T>> menus{};
    std::vector<Property<T>> properties{};
};

template <class T, class Kind, Kind* T::*Field>
bool storeNode(T& object, eng::Node* node) {
    object.*Field = dynamic_cast<Kind*>(node);
    return object.*Field != nullptr;
}

template <class T, class Value, Value T::*Field>
void storeValue(T& object, const eng::LayoutValue& value) {
    if constexpr (std::is_same_v<Value, bool>) {
        object.*Field = value.asBool();
    } else {
        object.*Field = static_cast<Value>(value.asFloat());
    }
}

// Binds the node when the name is one of the table's members (the node is owned by the tree:
// no reference is added); a node of the wrong kind logs the caller's location line.
template <class T>
bool bindMember(T& self, eng::Ref* target, const char* name, eng::Node* node, const Table<T>& table,
                const char* file, const char* function, int line) {
    if (target != static_cast<eng::Ref*>(&self)) return false;
    for (const Member<T>& member : table.members) {
        if (std::strcmp(member.name, name) != 0) continue;
        if (!member.store(self, node)) eng::logBindingMismatch(file, function, line);
        return true;
    }
    return false;
}

template <class T>
eng::ControlHandler controlHandler(T& self, eng::Ref* target, const char* name, const Table<T>& table) {
    if (target != static_cast<eng::Ref*>(&self)) return nullptr;
    for (const ControlOperation<T>& operation : table.controls)
        if (std::strcmp(operation.name, name) == 0) return operation.handler;
    return nullptr;
}

template <class T>
eng::MenuHandler menuHandler(T& self, eng::Ref* target, const char* name, const Table<T>& table) {
    if (target != static_cast<eng::Ref*>(&self)) return nullptr;
    for (const MenuOperation<T>& operation : table.menus)
        if (std::strcmp(operation.name, name) == 0) return operation.handler;
    return nullptr;
}

template <class T>
bool bindProperty(T& self, eng::Ref* target, const char* name, const eng::LayoutValue& value, const Table<T>& table) {
    if (target != static_cast<eng::Ref*>(&self)) return false;
    for (const Property<T>& property : table.properties) {
        if (std::strcmp(property.name, name) != 0) continue;
        property.store(self, value);
        return true;
    }
    return false;
}

// The names of one class's table, for the asset test.
struct Names {
    std::string className;
    std::vector<std::string> members, handlers, properties;
};
const std::vector<Names>& registry();
bool registerNames(Names names);

template <class T>
Names namesOf(const std::string& className, const Table<T>& table) {
    Names names{className, {}, {}, {}};
    for (const auto& member : table.members) names.members.push_back(member.name);
    for (const auto& operation : table.controls) names.handlers.push_back(operation.name);
    for (const auto& operation : table.menus) names.handlers.push_back(operation.name);
    for (const auto& property : table.properties) names.properties.push_back(property.name);
    return names;
}

}  // namespace layoutbind

// A table entry for a node member: its name in the layout is the field's name.
#define GF_LAYOUT_MEMBER(CLASS, FIELD)                                                                          \
    ::layoutbind::Member<CLASS> {                                                                               \
        #FIELD, &::layoutbind::storeNode<CLASS, std::remove_pointer_t<decltype(CLASS::FIELD)>, &CLASS::FIELD> \
    }
// A table entry for a custom property (a float or bool field), under its name in the layout.
#define GF_LAYOUT_PROPERTY(CLASS, NAME, FIELD) \
    ::layoutbind::Property<CLASS> { NAME, &::layoutbind::storeValue<CLASS, decltype(CLASS::FIELD), &CLASS::FIELD> }

// Inside bindMember(Ref* target, const char* memberName, Node* node): answers from the table,
// with this location for the wrong-kind line.
#define GF_BIND_FROM_TABLE(TABLE) \
    return ::layoutbind::bindMember(*this, target, memberName, node, (TABLE), ::eng::baseName(__FILE__), __func__, __LINE__)

// In the class's source, after its table: offers the table's names to the asset test.
#define GF_REGISTER_LAYOUT_BINDINGS(CLASS)                                                              \
    static const bool gf_layoutBindingsRegistered_##CLASS =                                            \
        ::layoutbind::registerNames(::layoutbind::namesOf<CLASS>(#CLASS, CLASS::LAYOUT_BINDINGS))
