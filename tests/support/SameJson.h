#pragma once
// Equal down to the number kind and the bits of each double, which == and dump() may hide.

#include <cstring>

#include "engine/reflect/Reflect.h"

namespace test {

inline bool SameJson(const engine::Json& a, const engine::Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
            if (i.key() != k.key() || !SameJson(*i, *k)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

}  // namespace test
