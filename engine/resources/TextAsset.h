#pragma once

#include <string>

namespace Engine {

// The text of a .txt or .json file under Resources (or a registered text).
class TextAsset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    // The file's name without folder and extension.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace Engine
