// How many fields a plain record (an aggregate of scalars and pointers) has,
// counted by the compiler: the most initializers a braced list of the record
// takes. A list of a record's fields kept beside it checks itself against
// this, so a field added to the record and not to its list stops the build.
#pragma once

namespace field_count {

// Stands for any one field's value; only ever named in an unevaluated check.
struct AnyField {
    template <typename T> operator T() const;
};

template <typename Record, typename... Fields> constexpr int count() {
    if constexpr (requires { Record{Fields{}..., AnyField{}}; })
        return count<Record, Fields..., AnyField>();
    else
        return static_cast<int>(sizeof...(Fields));
}

} // namespace field_count

template <typename Record> constexpr int fieldCount() {
    return field_count::count<Record>();
}
