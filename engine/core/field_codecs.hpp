#pragma once
// Field codecs beyond the basic ones of describe.hpp:
//  - glm::vec2 and glm::vec4, written in scene files and the console as lists of exactly
//    2 or 4 numbers ("anchor": [0, 0, 1, 1]);
//  - small enums written as one of a fixed set of words ("alignment": "left"). An enum opts
//    in by specialising ChoiceNames with its words, in declaration order.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/describe.hpp"

namespace engine {

namespace detail {
template <int N, class V>
struct FixedNumbers {
    static FieldType type() {
        FieldType t = kind_only(FieldKind::list);
        t.element = std::make_shared<const FieldType>(kind_only(FieldKind::decimal));
        return t;
    }
    static Value get(const V& v) {
        ValueList out;
        for (int i = 0; i < N; ++i) out.emplace_back(v[i]);
        return out;
    }
    static bool set(V& v, const Value& in, std::string& e) {
        const std::string want = "a list of " + std::to_string(N) + " numbers";
        if (!in.is_list() || in.as_list().size() != static_cast<std::size_t>(N)) {
            e = "expected " + want + ", got " +
                (in.is_list() ? std::to_string(in.as_list().size()) + " elements" : in.kind_name());
            return false;
        }
        V out{};
        for (int i = 0; i < N; ++i) {
            const Value& x = in.as_list()[static_cast<std::size_t>(i)];
            if (!x.is_number()) return kind_error(want.c_str(), x, e);
            out[i] = static_cast<float>(x.as_number());
        }
        v = out;
        return true;
    }
};
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> : detail::FixedNumbers<2, glm::vec2> {};
template <>
struct FieldCodec<glm::vec4> : detail::FixedNumbers<4, glm::vec4> {};

// Specialise with `static std::vector<const char*> words()` for an enum whose values are 0..n-1.
template <class E>
struct ChoiceNames;

template <class E>
concept Choice = std::is_enum_v<E> && requires {
    ChoiceNames<E>::words();
};

template <Choice E>
const char* choice_word(E value) {
    const auto words = ChoiceNames<E>::words();
    const auto i = static_cast<std::size_t>(value);
    return i < words.size() ? words[i] : "?";
}

template <class E>
struct FieldCodec<E, std::enable_if_t<Choice<E>>> {
    static FieldType type() { return kind_only(FieldKind::string); }
    static Value get(const E& v) { return std::string(choice_word(v)); }
    static bool set(E& v, const Value& in, std::string& e) {
        const auto words = ChoiceNames<E>::words();
        if (in.is_string()) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (in.as_string() == words[i]) {
                    v = static_cast<E>(i);
                    return true;
                }
            }
        }
        std::string list;
        for (const char* w : words) list += (list.empty() ? "\"" : ", \"") + std::string(w) + "\"";
        e = "expected one of " + list + ", got " +
            (in.is_string() ? quote_string(in.as_string()) : in.kind_name());
        return false;
    }
};

}  // namespace engine
