#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Behaviour;

// The argument of a named operation: none, a text, a number or a truth value.
using OperationArg = std::variant<std::monostate, std::string, double, bool>;

// Thrown when an operation is unknown or gets an argument of the wrong kind.
class OperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The named operations of one behaviour type, reachable by scheduled calls, scene button
// bindings and the host's inbound calls.
class OperationTable {
public:
    using Invoker = std::function<void(Behaviour&, const OperationArg&)>;

    template <class T>
    class Builder;

    // Starts a table for behaviour type T.
    template <class T>
    static Builder<T> For();

    bool Has(std::string_view name) const { return operations_.find(name) != operations_.end(); }
    // Runs the named operation on a behaviour of this table's type.
    void Invoke(Behaviour& behaviour, std::string_view name, const OperationArg& arg) const;

private:
    std::map<std::string, Invoker, std::less<>> operations_;
};

namespace operation_detail {
std::string ArgKind(const OperationArg& arg);
std::string AsText(const OperationArg& arg, std::string_view operation);
double AsNumber(const OperationArg& arg, std::string_view operation);
bool AsTruth(const OperationArg& arg, std::string_view operation);
}  // namespace operation_detail

template <class T>
class OperationTable::Builder {
public:
    Builder& Add(std::string name, void (T::*fn)()) {
        table_.operations_[std::move(name)] = [fn](Behaviour& b, const OperationArg&) {
            (static_cast<T&>(b).*fn)();
        };
        return *this;
    }
    Builder& Add(std::string name, void (T::*fn)(std::string)) {
        return AddText(std::move(name), [fn](T& t, std::string v) { (t.*fn)(std::move(v)); });
    }
    Builder& Add(std::string name, void (T::*fn)(const std::string&)) {
        return AddText(std::move(name), [fn](T& t, std::string v) { (t.*fn)(v); });
    }
    Builder& Add(std::string name, void (T::*fn)(float)) {
        return AddNumber(std::move(name), [fn](T& t, double v) { (t.*fn)(static_cast<float>(v)); });
    }
    Builder& Add(std::string name, void (T::*fn)(double)) {
        return AddNumber(std::move(name), [fn](T& t, double v) { (t.*fn)(v); });
    }
    Builder& Add(std::string name, void (T::*fn)(int)) {
        return AddNumber(std::move(name), [fn](T& t, double v) { (t.*fn)(static_cast<int>(v)); });
    }
    Builder& Add(std::string name, void (T::*fn)(bool)) {
        const std::string op = name;
        table_.operations_[std::move(name)] = [fn, op](Behaviour& b, const OperationArg& arg) {
            (static_cast<T&>(b).*fn)(operation_detail::AsTruth(arg, op));
        };
        return *this;
    }
    OperationTable Build() { return std::move(table_); }
    // Implicit, so a table is built in place: `static const OperationTable t = For<T>().Add(..)`.
    operator OperationTable() { return Build(); }  // NOLINT(google-explicit-constructor)

private:
    template <class F>
    Builder& AddText(std::string name, F call) {
        const std::string op = name;
        table_.operations_[std::move(name)] = [call, op](Behaviour& b, const OperationArg& arg) {
            call(static_cast<T&>(b), operation_detail::AsText(arg, op));
        };
        return *this;
    }
    template <class F>
    Builder& AddNumber(std::string name, F call) {
        const std::string op = name;
        table_.operations_[std::move(name)] = [call, op](Behaviour& b, const OperationArg& arg) {
            call(static_cast<T&>(b), operation_detail::AsNumber(arg, op));
        };
        return *this;
    }
    OperationTable table_;
};

template <class T>
OperationTable::Builder<T> OperationTable::For() {
    return Builder<T>();
}

}  // namespace platform
