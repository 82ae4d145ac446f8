/*
 * Finds a behaviour's operation by name and runs its stored invoker, which unpacks the argument
 * with the helpers below. An unknown name or an argument of the wrong kind ends in an
 * OperationError before the target method runs.
 */
#include "platform/core/Operations.h"

#include "platform/core/Behaviour.h"

namespace platform {

void OperationTable::Invoke(Behaviour& behaviour, std::string_view name,
                            const OperationArg& arg) const {
    auto it = operations_.find(name);
    if (it == operations_.end()) {
        throw OperationError(behaviour.TypeName() + " has no operation '" + std::string(name) +
                             "'");
    }
    // The invoker casts with an unchecked static_cast, so the behaviour must be of the type the
    // table was built for.
    it->second(behaviour, arg);
}

namespace operation_detail {

std::string ArgKind(const OperationArg& arg) {
    // The indexes follow the order of the alternatives in OperationArg, so reordering that variant
    // means changing these cases too; a bool has index 3 and reaches the default.
    switch (arg.index()) {
        case 0:
            return "no argument";
        case 1:
            return "a text";
        case 2:
            return "a number";
        default:
            return "a truth value";
    }
}

std::string AsText(const OperationArg& arg, std::string_view operation) {
    if (const auto* text = std::get_if<std::string>(&arg)) {
        return *text;
    }
    throw OperationError("operation '" + std::string(operation) + "' takes a text, got " +
                         ArgKind(arg));
}

// Kinds are not converted: the text "5" is refused with "takes a number, got a text".
double AsNumber(const OperationArg& arg, std::string_view operation) {
    if (const auto* number = std::get_if<double>(&arg)) {
        return *number;
    }
    throw OperationError("operation '" + std::string(operation) + "' takes a number, got " +
                         ArgKind(arg));
}

bool AsTruth(const OperationArg& arg, std::string_view operation) {
    if (const auto* truth = std::get_if<bool>(&arg)) {
        return *truth;
    }
    throw OperationError("operation '" + std::string(operation) + "' takes a truth value, got " +
                         ArgKind(arg));
}

}  // namespace operation_detail

}  // namespace platform
