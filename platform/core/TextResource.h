#pragma once

#include <memory>
#include <string>

namespace platform {

class Engine;

// A text of the asset package, by its path under assets/text without the ".txt"
// ("隐私政策清单文本/权限清单"): UTF-8, read whole at its first use, in the language of the
// run where the package has it (assets/text/en/隐私政策清单文本/权限清单.txt).
class TextResource {
public:
    // Throws AssetError when there is no such text.
    static std::shared_ptr<TextResource> LoadAsset(Engine& engine, const std::string& name);

    const std::string& Value() const { return text_; }

private:
    std::string text_;
};

}  // namespace platform
