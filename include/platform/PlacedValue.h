#pragma once

// Values made inside the variant that holds them, for the loops that read many rows.
//
// `slot = QVariant(value)` makes a variant on the spot and moves it: the move reads the temporary back as whole
// words right after it was written in parts, which stalls the processor on every value, and a text takes a reference
// count and drops it again. Placing the value makes it where it is kept. Only types that a variant holds inside
// itself are placed; anything else goes through QVariant as usual.

#include <QVariant>

#include <type_traits>
#include <utility>

namespace variants {

// Empties the variant; one that holds nothing already, as a variant just made, is left as it is.
inline void clear(QVariant &slot)
{
    const QVariant::Private &d = slot.data_ptr();
    if (d.is_shared || d.packedType != 0)
        slot.clear();
}

// The variant holds `value` as QVariant(value) would, made in place. The former value goes first, so `value` must not
// be a part of it.
template <class T> void place(QVariant &slot, T &&value)
{
    using Held = std::decay_t<T>;
    static_assert(QVariant::Private::CanUseInternalSpace<Held>, "only types a variant holds inside itself");
    clear(slot);
    QVariant::Private &d = slot.data_ptr();
    d = QVariant::Private(QMetaType::fromType<Held>());
    new (&d.data.data) Held(std::forward<T>(value));
}

} // namespace variants
