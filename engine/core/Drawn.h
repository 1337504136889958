#pragma once
// What is drawn changes only where it is written. Every field the renderer reads (a
// rectangle's layout, a graphic's colour, an image's sprite and fill, a label's text and
// style, a canvas group's alpha, a canvas's order) is a Drawn<T>, and a write that changes
// its value counts one scene change. So do the changes to the scene's shape (an object
// created, destroyed, moved in the hierarchy, activated or not, a component added or
// enabled or not) and to what the renderer takes from elsewhere (a texture's pixels, a
// sprite decoded again, the screen's size, the language a label breaks its lines by,
// particles moving). A renderer that finds the count where it left it knows that the scene
// is the one it drew last, and neither records nor compares it again
// (engine/backend/sdl/SceneRenderer.h).
//
// A Drawn<T> reads as a T (through -> for its members). Drawn<Vec2> and Drawn<Color> keep
// their fields (x, y; r, g, b, a) as Drawn<float>, so `rect.anchoredPosition.x += 1`
// counts as well. A value changed in place is reached through Edit() (or a map's [] ),
// which counts the change. A Drawn is not copied: a copy would count changes nobody draws
// (read it into a T instead).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

namespace scene_detail {
inline std::atomic<std::uint64_t> changes{0};
// Where the changes counted from `from` on were written, while each was a Drawn field's
// (on the main thread) and they were few: a renderer may find every one of them in
// what nobody could see (a spinner turning under a page that covers it).
struct Written {
    std::uint64_t from = 0;
    std::array<const void*, 8> fields{};
    std::size_t count = 0;
    std::atomic<bool> unlisted{false};  // a change of some other kind, or too many
};
inline Written written;
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& t) {
    t.operator->();
};
}  // namespace scene_detail

// Counts a change to what is drawn that no Drawn field sees.
inline void MarkSceneChanged() {
    scene_detail::written.unlisted.store(true, std::memory_order_relaxed);
    scene_detail::changes.fetch_add(1, std::memory_order_relaxed);
}
// Counts a change written to the drawn field at `field`.
inline void MarkSceneChangedAt(const void* field) {
    scene_detail::Written& w = scene_detail::written;
    if (w.count < w.fields.size())
        w.fields[w.count++] = field;
    else
        w.unlisted.store(true, std::memory_order_relaxed);
    scene_detail::changes.fetch_add(1, std::memory_order_relaxed);
}
// The changes counted so far in the process: the same count, the same scene.
inline std::uint64_t SceneChanges() {
    return scene_detail::changes.load(std::memory_order_relaxed);
}
// The fields written since the count was `since`, when every change since was a write to
// one of them; nothing when some other change came, or more than a few.
inline std::optional<std::span<const void* const>> FieldsWrittenSince(std::uint64_t since) {
    const scene_detail::Written& w = scene_detail::written;
    if (w.from != since || w.unlisted.load(std::memory_order_relaxed)) return std::nullopt;
    return std::span<const void* const>(w.fields.data(), w.count);
}
// Starts the list of written fields afresh at the count now.
inline void ListWrittenFieldsFromNow() {
    scene_detail::Written& w = scene_detail::written;
    w.from = SceneChanges();
    w.count = 0;
    w.unlisted.store(false, std::memory_order_relaxed);
}

template <class T>
class Drawn {
public:
    Drawn() = default;
    Drawn(T value) : value_(std::move(value)) {}
    Drawn(const Drawn&) = delete;

    Drawn& operator=(const Drawn& other) { return Set(other.value_); }
    Drawn& operator=(T value) { return Set(std::move(value)); }
    // Whatever T takes (a string a string_view, a pointer nullptr).
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, T> &&
             !std::is_same_v<std::remove_cvref_t<U>, Drawn> && std::is_assignable_v<T&, U&&>) Drawn&
    operator=(U&& value) {
        if constexpr (std::is_constructible_v<T, U&&>) {
            return Set(T(std::forward<U>(value)));
        } else {
            T next = value_;
            next = std::forward<U>(value);
            return Set(std::move(next));
        }
    }

    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    // A pointer's -> and * reach what it points to, read only: what is drawn changes
    // through its own setters (Texture::MarkChanged) or by a pointer to another. Anything
    // else's -> reaches its members.
    auto operator->() const {
        if constexpr (scene_detail::PointerLike<T>)
            return static_cast<const std::remove_reference_t<decltype(*value_)>*>(
                std::to_address(value_));
        else
            return &value_;
    }
    const auto& operator*() const requires(scene_detail::PointerLike<T>) { return *value_; }
    auto get() const requires(scene_detail::PointerLike<T>) { return operator->(); }
    explicit operator bool() const
        requires(std::is_class_v<T>&& std::is_constructible_v<bool, const T&>) {
        return static_cast<bool>(value_);
    }
    // Counts a change and gives the value to change in place.
    T& Edit() {
        MarkSceneChangedAt(this);
        return value_;
    }
    // A map's entry, to set: counts a change.
    template <class K>
    decltype(auto) operator[](K&& key) requires requires(T& t, K&& k) {
        t[std::forward<K>(k)];
    }
    { return Edit()[std::forward<K>(key)]; }
    operator std::string_view() const requires std::is_same_v<T, std::string> { return value_; }

    template <class U>
    Drawn& operator+=(const U& d) requires requires(T t, const U& u) {
        t += u;
    }
    {
        T next = value_;
        next += d;
        return Set(std::move(next));
    }
    template <class U>
    Drawn& operator-=(const U& d) requires requires(T t, const U& u) {
        t -= u;
    }
    {
        T next = value_;
        next -= d;
        return Set(std::move(next));
    }
    template <class U>
    Drawn& operator*=(const U& d) requires requires(T t, const U& u) {
        t *= u;
    }
    {
        T next = value_;
        next *= d;
        return Set(std::move(next));
    }
    template <class U>
    Drawn& operator/=(const U& d) requires requires(T t, const U& u) {
        t /= u;
    }
    {
        T next = value_;
        next /= d;
        return Set(std::move(next));
    }

    template <class Stream>
    friend Stream& operator<<(Stream& out, const Drawn& d) requires
        requires(Stream& o, const T& t) {
        o << t;
    }
    {
        out << d.value_;
        return out;
    }
    // Numbers and enumerations compare through the value they read as; classes here.
    friend bool operator==(const Drawn& a, const T& b) requires std::is_class_v<T> {
        return a.value_ == b;
    }

private:
    Drawn& Set(T value) {
        if (!(value_ == value)) {
            value_ = std::move(value);
            MarkSceneChangedAt(this);
        }
        return *this;
    }

    T value_{};
};

template <>
class Drawn<Vec2> {
public:
    Drawn<float> x, y;

    Drawn() = default;
    Drawn(Vec2 v) : x(v.x), y(v.y) {}
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn& other) { return *this = other.value(); }
    Drawn& operator=(Vec2 v) {
        x = v.x;
        y = v.y;
        return *this;
    }

    operator Vec2() const { return value(); }
    Vec2 value() const { return {x, y}; }

    Drawn& operator+=(Vec2 o) { return *this = value() + o; }
    Drawn& operator-=(Vec2 o) { return *this = value() - o; }
    Drawn& operator*=(float s) { return *this = value() * s; }
    Vec2 operator+(Vec2 o) const { return value() + o; }
    Vec2 operator-(Vec2 o) const { return value() - o; }
    Vec2 operator-() const { return -value(); }
    Vec2 operator*(float s) const { return value() * s; }
    Vec2 operator/(float s) const { return value() / s; }
    Vec2 operator*(Vec2 o) const { return value() * o; }
    Vec2 operator/(Vec2 o) const { return value() / o; }
    friend Vec2 operator*(float s, const Drawn& v) { return v.value() * s; }
    friend bool operator==(const Drawn& a, Vec2 b) { return a.value() == b; }
    float Length() const { return value().Length(); }
};

template <>
class Drawn<Color> {
public:
    Drawn<float> r{1}, g{1}, b{1}, a{1};

    Drawn() = default;
    Drawn(Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn& other) { return *this = other.value(); }
    Drawn& operator=(Color c) {
        r = c.r;
        g = c.g;
        b = c.b;
        a = c.a;
        return *this;
    }

    operator Color() const { return value(); }
    Color value() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return value().WithAlpha(alpha); }
    friend bool operator==(const Drawn& c, Color d) { return c.value() == d; }
};

}  // namespace engine
