#pragma once

// Where a reward-unlock button gets the preferences key that remembers its unlock: a new
// random GUID at every creation, the name of its parent object, or a key set in the scene.
enum class AdKeyType { Guid = 0, ParentName = 1, Input = 2 };
