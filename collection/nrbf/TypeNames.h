#pragma once

#include <string_view>

// Checks of the .NET type and assembly names that class records carry.
namespace nrbf {

// Returns whether an assembly name (simple name, then optional ", Version=..." and so on) names
// the core library under one of the names .NET writers use for it.
bool IsCoreLibrary(std::string_view assemblyName);

// Returns whether a type name is the generic type with the given name (arity suffix included,
// e.g. "System.Collections.Generic.Dictionary`2") with every type argument System.Int32 from
// the core library, in bracketed assembly-qualified form or bare.
bool IsGenericOfInt32(std::string_view typeName, std::string_view genericName, int arity);

}  // namespace nrbf
