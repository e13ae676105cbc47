#pragma once

#include <string>
#include <utility>

namespace Engine::Tween {

// The id a tween is tagged with: none, an int or a string. Ids of different kinds never match.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : kind_(Kind::Int), int_(value) {}
    TweenId(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
    TweenId(const char* value) : kind_(Kind::String), string_(value ? value : "") {}

    bool IsSet() const noexcept { return kind_ != Kind::None; }
    bool IsInt() const noexcept { return kind_ == Kind::Int; }
    bool IsString() const noexcept { return kind_ == Kind::String; }
    int AsInt() const noexcept { return int_; }
    const std::string& AsString() const noexcept { return string_; }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        if (a.kind_ != b.kind_) return false;
        if (a.kind_ == Kind::Int) return a.int_ == b.int_;
        if (a.kind_ == Kind::String) return a.string_ == b.string_;
        return true;
    }

private:
    enum class Kind { None, Int, String };
    Kind kind_ = Kind::None;
    int int_ = 0;
    std::string string_;
};

}  // namespace Engine::Tween
