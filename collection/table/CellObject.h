#pragma once

#include <compare>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

// A shared reference to an object of any type that remembers the type it was made from, so a
// table can hold pictures and other engine objects without knowing their classes.
class CellObject final {
public:
    // Makes a reference to nothing.
    CellObject() = default;

    // Makes a reference sharing `object`; implicit so a shared pointer can be written to a cell.
    template <class T>
    CellObject(std::shared_ptr<T> object)  // NOLINT(google-explicit-constructor)
        : pointer(std::move(object)), type(typeid(T)) {}

    // True if the reference points at an object.
    bool HasObject() const { return pointer != nullptr; }

    // True if the reference points at an object made as exactly a T.
    template <class T>
    bool Holds() const {
        return pointer != nullptr && type == std::type_index(typeid(T));
    }

    // Returns the object as a T (null for a reference to nothing); throws std::invalid_argument if
    // the object was made as another type.
    template <class T>
    std::shared_ptr<const T> Get() const {
        if (pointer == nullptr) {
            return nullptr;
        }
        if (!Holds<T>()) {
            throw std::invalid_argument(
                "the object reference holds another type than the one read");
        }
        return std::static_pointer_cast<const T>(pointer);
    }

    // Two references are equal when they point at the same object.
    friend bool operator==(const CellObject& a, const CellObject& b) {
        return a.pointer == b.pointer;
    }

    // Orders references by the address they point at.
    friend auto operator<=>(const CellObject& a, const CellObject& b) {
        return std::compare_three_way{}(a.pointer.get(), b.pointer.get());
    }

private:
    std::shared_ptr<const void> pointer;
    std::type_index type = typeid(void);
};
