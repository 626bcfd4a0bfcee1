/*
 * Derives packed byte layouts from each record's static layout(record, visitor), which calls the
 * visitor with every field's offset, name and reference. packedSize() recurses through that
 * declaration to find the size of the packed form. ContiguityCheck confirms that each field starts
 * where the one before it ended, and static_asserts pin both checks for the known records at
 * compile time. packInto() and unpackFrom() follow the same walk to write and read little-endian
 * bytes, and sameAsRead() compares records field by field.
 */
#pragma once
// Walks the layout() declarations of records.h: packed sizes (checked at
// compile time), pack and unpack, and field-by-field comparison.
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "document/records.h"

namespace tovel {

namespace layout_detail {
template <class T> struct IsFixedText : std::false_type {};
template <std::size_t N> struct IsFixedText<FixedText<N>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
// A visitor that does nothing, there only so Record can test that T::layout accepts a visitor.
struct NoVisit {
    template <class F> constexpr void operator()(std::size_t, const char*, F&) {}
};
}  // namespace layout_detail

template <class T>
concept Record = requires(T& t, layout_detail::NoVisit& v) { T::layout(t, v); };
template <class T>
concept FixedTextField = layout_detail::IsFixedText<std::remove_const_t<T>>::value;
template <class T>
concept ArrayField = layout_detail::IsArray<std::remove_const_t<T>>::value;

// Declared ahead because ContiguityCheck calls it before its definition.
template <class T>
constexpr std::size_t packedSize();

namespace layout_detail {
// Follows a record's declaration and notes whether each field starts where the
// previous one ended.
struct ContiguityCheck {
    std::size_t next = 0;
    bool contiguous = true;
    template <class F>
    constexpr void operator()(std::size_t offset, const char*, F&) {
        // With an int16 at 0 and a field at 2, next goes to 2 and then to 2 plus the second
        // field's size; a second field at 4 instead of 2 marks a gap.
        if (offset != next) contiguous = false;
        next = offset + packedSize<F>();
    }
};
}  // namespace layout_detail

template <class T>
constexpr std::size_t packedSize() {
    using U = std::remove_const_t<T>;
    // An array packs to its count times its element's size: std::array<int16_t, 5> takes 10 bytes.
    if constexpr (std::is_same_v<U, int16_t>) return 2;
    else if constexpr (std::is_same_v<U, uint8_t>) return 1;
    else if constexpr (FixedTextField<U>) return U::size();
    else if constexpr (ArrayField<U>) return std::tuple_size_v<U> * packedSize<typename U::value_type>();
    else {
        static_assert(Record<U>, "a packed field is i16, u8, FixedText, std::array or a record");
        // layout() takes an instance, so a default value is built just to be walked.
        U value{};
        layout_detail::ContiguityCheck check;
        U::layout(value, check);
        // The size is where the last visited field ends, which matches the record only when the
        // fields leave no gap; the static_asserts below check that.
        return check.next;
    }
}

template <Record T>
constexpr bool layoutIsContiguous() {
    T value{};
    layout_detail::ContiguityCheck check;
    T::layout(value, check);
    return check.contiguous;
}

inline constexpr std::size_t kChannelRecordSize = 108;
inline constexpr std::size_t kDocumentRecordSize = 1753;

// A layout declaration that drifts from these byte counts or leaves a gap stops the build.
static_assert(packedSize<ChannelRecord>() == kChannelRecordSize);
static_assert(packedSize<OptFeatures>() == 300);
static_assert(packedSize<DtmfSettings>() == 390);
static_assert(packedSize<RogerBeepPattern>() == 60);
static_assert(packedSize<DocumentRecord>() == kDocumentRecordSize);
static_assert(layoutIsContiguous<ChannelRecord>() && layoutIsContiguous<OptFeatures>() &&
              layoutIsContiguous<DtmfSettings>() && layoutIsContiguous<DocumentRecord>() &&
              layoutIsContiguous<RogerBeepPattern>() && layoutIsContiguous<ModelInfo>());

// Writes the packed little-endian form of value at out (PackedSize<T>() bytes).
template <class T>
void packInto(const T& value, uint8_t* out) {
    if constexpr (std::is_same_v<T, int16_t>) {
        // Low byte first: -2 becomes 0xFFFE and is written as FE FF.
        auto u = static_cast<uint16_t>(value);
        out[0] = static_cast<uint8_t>(u & 0xFF);
        out[1] = static_cast<uint8_t>(u >> 8);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        out[0] = value;
    } else if constexpr (FixedTextField<T>) {
        for (std::size_t i = 0; i < T::size(); ++i) out[i] = static_cast<uint8_t>(value.bytes[i]);
    } else if constexpr (ArrayField<T>) {
        constexpr std::size_t stride = packedSize<typename T::value_type>();
        // Element i starts i times its packed size into the array.
        for (std::size_t i = 0; i < value.size(); ++i) packInto(value[i], out + i * stride);
    } else {
        auto visit = [out](std::size_t offset, const char*, const auto& field) {
            packInto(field, out + offset);
        };
        T::layout(value, visit);
    }
}

// Reads the packed form at in into value.
template <class T>
void unpackFrom(T& value, const uint8_t* in) {
    if constexpr (std::is_same_v<T, int16_t>) {
        // Reverses packInto: FE FF gives 0xFFFE, which reads back as -2.
        value = static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        value = in[0];
    } else if constexpr (FixedTextField<T>) {
        for (std::size_t i = 0; i < T::size(); ++i) value.bytes[i] = static_cast<char>(in[i]);
    } else if constexpr (ArrayField<T>) {
        constexpr std::size_t stride = packedSize<typename T::value_type>();
        for (std::size_t i = 0; i < value.size(); ++i) unpackFrom(value[i], in + i * stride);
    } else {
        auto visit = [in](std::size_t offset, const char*, auto& field) {
            unpackFrom(field, in + offset);
        };
        T::layout(value, visit);
    }
}

// Field-by-field equality in which fixed texts are compared as readers see
// them (trailing blanks and everything from the first NUL cut off).
template <class T>
bool sameAsRead(const T& a, const T& b) {
    if constexpr (FixedTextField<T>) {
        return a.trimmed() == b.trimmed();
    } else if constexpr (ArrayField<T>) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameAsRead(a[i], b[i])) return false;
        return true;
    } else if constexpr (Record<T>) {
        bool same = true;
        // The same member of b sits at the same distance from b's start as in a.
        auto visit = [&](std::size_t, const char*, const auto& fieldA) {
            using F = std::remove_cvref_t<decltype(fieldA)>;
            auto distance = reinterpret_cast<const char*>(&fieldA) - reinterpret_cast<const char*>(&a);
            const auto& fieldB = *reinterpret_cast<const F*>(reinterpret_cast<const char*>(&b) + distance);
            // After the first difference the remaining fields are still visited, but they are no
            // longer compared.
            if (same && !sameAsRead(fieldA, fieldB)) same = false;
        };
        T::layout(a, visit);
        return same;
    } else {
        // Plain numbers compare with ==.
        return a == b;
    }
}

}  // namespace tovel
